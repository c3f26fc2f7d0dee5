// The windows' system menu on the page (an Emscripten JS library, on
// dom-core.js): the entries the kit gives a window, the popup that shows
// them by the caption's icon or where the mouse was clicked, and its keys.
// A chosen entry posts WM_SYSCOMMAND.

mergeInto(LibraryManager.library, {
    $DomMenu__deps: ["$Dom", "$DomContract"],
    $DomMenu__postset: "DomMenu.listen();",
    $DomMenu: {
        current: null,       // the open system menu: {element, owner, returnFocus}

        close: function () {
            if (!DomMenu.current)
                return;
            const open = DomMenu.current;
            DomMenu.current = null;
            open.element.remove();
            if (open.returnFocus && document.contains(open.returnFocus))
                open.returnFocus.focus({preventScroll: true});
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
            const menu = Dom.make("div", "qk-menu-popup", document.body);
            menu.setAttribute("role", "menu");
            menu.setAttribute("aria-label", win.qkTitle.textContent);
            menu.dataset.menuOf = number;
            const entries = [];
            win.qkMenuItems.forEach((item) => {
                if (item.flags & DomContract.MF_SEPARATOR) {
                    Dom.make("div", "qk-menu-separator", menu).setAttribute("role", "separator");
                    return;
                }
                const entry = Dom.make("div", "qk-menu-item", menu);
                entry.setAttribute("role", "menuitem");
                entry.tabIndex = -1;
                entry.dataset.command = item.id;
                const parts = item.text.split("\t");
                const label = parts[0];
                const access = label.indexOf("&");
                const name = label.replace(/&(.)/, "$1");
                if (access >= 0 && access + 1 < label.length) {
                    entry.qkAccess = label.charAt(access + 1).toLowerCase();
                    entry.append(label.substring(0, access));
                    Dom.make("u", "", entry).textContent = label.charAt(access + 1);
                    entry.append(label.substring(access + 2));
                } else {
                    entry.append(name);
                }
                if (parts.length > 1)
                    Dom.make("span", "qk-menu-shortcut", entry).textContent = parts[1];
                entry.setAttribute("aria-label", name);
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
                const focused = entries.indexOf(document.activeElement);
                const key = event.key;
                event.preventDefault();
                event.stopPropagation();
                if (key === "Escape" || (key === "F4" && event.altKey)) {
                    DomMenu.close();
                } else if (key === "ArrowDown" || key === "ArrowUp") {
                    const step = key === "ArrowDown" ? 1 : entries.length - 1;
                    entries[(Math.max(focused, key === "ArrowDown" ? -1 : 0) + step) % entries.length].focus();
                } else if (key === "Enter" || key === " ") {
                    if (focused >= 0)
                        entries[focused].click();
                } else {
                    const chosen = entries.filter((entry) => {
                        return entry.qkAccess === key.toLowerCase();
                    });
                    if (chosen.length)
                        chosen[0].click();
                }
            });
            const box = win.qkIcon.hidden ? win.qkCaption.getBoundingClientRect()
                                        : win.qkIcon.getBoundingClientRect();
            const x = at ? at.x : box.left, y = at ? at.y : box.bottom;
            menu.style.left = Math.max(0, Math.min(x, innerWidth - menu.offsetWidth)) + "px";
            menu.style.top = Math.max(0, Math.min(y, innerHeight - menu.offsetHeight)) + "px";
            DomMenu.current = {element: menu, owner: win, returnFocus: document.activeElement};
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
    qdom_menu_add: function (number, flags, id, text, length) {
        const win = Dom.elements.get(number);
        if (win)
            win.qkMenuItems.push({flags: flags, id: id >>> 0, text: Dom.text(text, length)});
    },
});
