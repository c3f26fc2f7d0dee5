// The windows' system menu on the page (an Emscripten JS library, on
// dom-core.js): the entries the kit gives a window, the popup that shows
// them by the caption's icon or where the mouse was clicked, and its keys,
// which C++ decides (quandrel_menu_key).
// A chosen entry posts WM_SYSCOMMAND.

mergeInto(LibraryManager.library, {
    $DomMenu__deps: ["$Dom", "$DomContract"],
    $DomMenu__postset: "DomMenu.listen();",
    $DomMenu: {
        current: null,       // the open system menu: {element, owner, entries, returnFocus}

        close: function () {
            if (!DomMenu.current)
                return;
            const open = DomMenu.current;
            DomMenu.current = null;
            open.element.remove();
            if (open.returnFocus && document.contains(open.returnFocus))
                open.returnFocus.focus({preventScroll: true});
        },

        // The open menu's entry at `position` of the window's menu, or null.
        entryAt: function (position) {
            const open = DomMenu.current;
            return open ? open.entries.find((entry) => entry.qkPosition === position) || null
                        : null;
        },

        // Closes the menu if it belongs to the window `win`.
        closeIfOf: function (win) {
            if (DomMenu.current && DomMenu.current.owner === win)
                DomMenu.close();
        },

        open: function (win, at) {
            DomMenu.close();
            if (!win.qkMenuItems.length || win.inert)
                return;
            const number = Dom.numberOf(win);
            const menu = Dom.make("div", "qk-menu-popup", Dom.screen);
            menu.setAttribute("role", "menu");
            menu.setAttribute("aria-label", win.qkTitle.textContent);
            menu.dataset.menuOf = number;
            const entries = [];
            win.qkMenuItems.forEach((item, position) => {
                if (item.flags & DomContract.MF_SEPARATOR) {
                    Dom.make("div", "qk-menu-separator", menu).setAttribute("role", "separator");
                    return;
                }
                const entry = Dom.make("div", "qk-menu-item", menu);
                entry.setAttribute("role", "menuitem");
                entry.tabIndex = -1;
                entry.dataset.command = item.id;
                entry.qkPosition = position;
                // The access key, where C++ found it, is underlined and its
                // '&' left out.
                const parts = item.text.split("\t");
                const label = parts[0];
                const access = item.access >= 0 && item.access < label.length ? item.access : -1;
                const name = access < 0 ? label
                    : label.substring(0, access - 1) + label.substring(access);
                if (access >= 0) {
                    entry.append(label.substring(0, access - 1));
                    Dom.make("u", "", entry).textContent = label.charAt(access);
                    entry.append(label.substring(access + 1));
                } else {
                    entry.append(name);
                }
                // Named by all it shows, the shortcut too, which a screen
                // reader also gets as such.
                if (parts.length > 1) {
                    Dom.make("span", "qk-menu-shortcut", entry).textContent = parts[1];
                    entry.setAttribute("aria-keyshortcuts", parts[1]);
                }
                entry.setAttribute("aria-label", name + parts.slice(1).join(""));
                const grayed = (item.flags & DomContract.MF_GRAYED) !== 0;
                if (grayed)
                    entry.setAttribute("aria-disabled", "true");
                entry.addEventListener("click", () => {
                    if (grayed)
                        return;
                    DomMenu.close();
                    Dom.post(number, DomContract.WM_SYSCOMMAND, item.id, 0);
                });
                entries.push(entry);
            });
            menu.addEventListener("keydown", (event) => {
                // C++ decides what the key does (quandrel_menu_key), and has
                // the page close the menu, focus an entry or choose one.
                const focused = entries.indexOf(document.activeElement);
                if (Module["_quandrel_menu_key"](number,
                                                 focused >= 0 ? entries[focused].qkPosition : -1,
                                                 event.keyCode, event.shiftKey, event.ctrlKey,
                                                 event.altKey, event.metaKey)) {
                    event.preventDefault();
                    event.stopPropagation();
                }
            });
            const box = win.qkIcon.hidden ? win.qkCaption.getBoundingClientRect()
                                        : win.qkIcon.getBoundingClientRect();
            const x = at ? at.x : box.left, y = at ? at.y : box.bottom;
            // Scaled as its window is (dom-desktop.js).
            Dom.scaleToPage(menu);
            const width = menu.offsetWidth * Dom.scale, height = menu.offsetHeight * Dom.scale;
            menu.style.left = Math.max(0, Math.min(x, innerWidth - width)) + "px";
            menu.style.top = Math.max(0, Math.min(y, innerHeight - height)) + "px";
            DomMenu.current = {element: menu, owner: win, entries: entries,
                               returnFocus: document.activeElement};
            entries[0].focus();
        },

        listen: function () {
            // A click anywhere but in the open menu closes it.
            document.addEventListener("mousedown", (event) => {
                if (DomMenu.current && !DomMenu.current.element.contains(event.target))
                    DomMenu.close();
            }, true);
        },
    },

    qdom_open_system_menu__deps: ["$Dom", "$DomMenu"],
    qdom_open_system_menu: function (window, atPoint, x, y) {
        const win = Dom.elements.get(window);
        if (win)
            DomMenu.open(win, atPoint ? {x: x, y: y} : null);
    },

    qdom_menu_set__deps: ["$Dom"],
    qdom_menu_set: function (number) {
        const win = Dom.elements.get(number);
        if (win)
            win.qkMenuItems = [];
    },

    qdom_menu_add__deps: ["$Dom"],
    qdom_menu_add: function (number, flags, id, text, length, access) {
        const win = Dom.elements.get(number);
        if (win)
            win.qkMenuItems.push({flags: flags, id: id >>> 0, text: Dom.text(text, length),
                                  access: access});
    },

    qdom_menu_close__deps: ["$DomMenu"],
    qdom_menu_close: function () {
        DomMenu.close();
    },

    qdom_menu_focus__deps: ["$DomMenu"],
    qdom_menu_focus: function (position) {
        const entry = DomMenu.entryAt(position);
        if (entry)
            entry.focus();
    },

    qdom_menu_choose__deps: ["$DomMenu"],
    qdom_menu_choose: function (position) {
        const entry = DomMenu.entryAt(position);
        if (entry)
            entry.click();
    },
});
