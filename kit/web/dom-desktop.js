// The page as the screen and as the desktop (an Emscripten JS library, on
// dom-core.js): the windows' look as the page's style sheet, the work area
// and the windows kept on it, the task buttons of minimised windows, and
// the program's icon that the page shows once the program has ended.

mergeInto(LibraryManager.library, {
    $DomDesktop__deps: ["$Dom", "$DomContract", "$DomWindows", "$DomMenu"],
    $DomDesktop__postset: "DomDesktop.adoptStyle(); DomDesktop.listen();",
    $DomDesktop: {
        icon: null,          // the program's icon, once it has ended

        // A window wider or taller than the page is scaled down to fit
        // (a phone, a high zoom), never clipped; it is kept on the page when
        // the page's size changes.
        fit: function (win) {
            win.style.transform = "";
            const width = win.offsetWidth, height = win.offsetHeight;
            const room = document.documentElement;
            const scale = Math.min(1, room.clientWidth / width, room.clientHeight / height);
            if (scale < 1) {
                win.style.transformOrigin = "0 0";
                win.style.transform = "scale(" + scale + ")";
            }
            const box = win.getBoundingClientRect();
            const left = Math.max(0, Math.min(box.left, room.clientWidth - box.width));
            const top = Math.max(0, Math.min(box.top, room.clientHeight - box.height));
            win.style.left = Math.round(left) + "px";
            win.style.top = Math.round(top) + "px";
        },

        // The windows' look (kit.css, which the build puts in the loader
        // as domKitStyle), as a style sheet of the page.
        adoptStyle: function () {
            const sheet = new CSSStyleSheet();
            sheet.replaceSync(domKitStyle);
            document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
        },

        listen: function () {
            addEventListener("resize", () => {
                document.querySelectorAll(".qk-window").forEach(DomDesktop.fit);
            });
        },

        // The minimised window waits as a button on the page's bottom
        // edge; a click restores it, a right-click opens its menu.
        addTaskButton: function (win, number, icon) {
            const task = Dom.make("button", "qk-task", Dom.screen);
            task.type = "button";
            task.dataset.taskOf = number;
            if (icon) {
                const image = Dom.make("img", "", task);
                image.alt = "";
                image.src = icon;
            }
            Dom.make("span", "", task).textContent = win.qkTitle.textContent;
            task.addEventListener("click", () => {
                Dom.post(number, DomContract.WM_SYSCOMMAND, DomContract.SC_RESTORE, 0);
            });
            task.addEventListener("contextmenu", (event) => {
                event.preventDefault();
                DomMenu.open(win, {x: event.clientX, y: event.clientY});
            });
            win.qkTaskButton = task;
            task.focus({preventScroll: true});
        },

        showIcon: function (name, icon) {
            // An installed app's window with nothing to go back to closes,
            // as the program's window would.
            if (matchMedia("(display-mode: standalone)").matches && history.length <= 1) {
                window.close();
            }
            if (!DomDesktop.icon) {
                const button = Dom.make("button", "qk-desktop-icon", Dom.screen);
                button.type = "button";
                button.dataset.desktop = "";
                const image = Dom.make("img", "", button);
                image.alt = "";
                image.src = icon;
                Dom.make("span", "", button).textContent = name;
                button.addEventListener("click", () => {
                    button.hidden = true;
                    callMain([]);
                });
                DomDesktop.icon = button;
            }
            DomDesktop.icon.hidden = false;
            DomDesktop.icon.focus({preventScroll: true});
        },
    },

    qdom_work_area: function (rect) {
        HEAP32[rect >> 2] = 0;
        HEAP32[(rect >> 2) + 1] = 0;
        HEAP32[(rect >> 2) + 2] = document.documentElement.clientWidth;
        HEAP32[(rect >> 2) + 3] = document.documentElement.clientHeight;
    },

    qdom_set_minimised__deps: ["$Dom", "$DomDesktop", "$DomWindows"],
    qdom_set_minimised: function (number, minimised, icon, iconLength) {
        const win = Dom.elements.get(number);
        if (!win)
            return;
        win.hidden = !!minimised;
        if (minimised) {
            DomDesktop.addTaskButton(win, number, iconLength ? Dom.text(icon, iconLength) : "");
        } else if (win.qkTaskButton) {
            win.qkTaskButton.remove();
            win.qkTaskButton = null;
            DomWindows.activate(win);
        }
    },

    qdom_end_program__deps: ["$Dom", "$DomDesktop", "$DomMenu"],
    qdom_end_program: function (name, nameLength, icon, iconLength) {
        DomMenu.close();
        DomDesktop.showIcon(Dom.text(name, nameLength), Dom.text(icon, iconLength));
    },
});
