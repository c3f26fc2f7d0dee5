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
        // (a phone, a high zoom), never clipped; and every window of the
        // program, its menu too, is scaled alike (Dom.scale), so that none
        // is larger than the dialog it belongs to. It is kept on the page.
        fit: function (win) {
            const room = document.documentElement;
            let scale = 1;
            Dom.screen.querySelectorAll(".qk-window:not([hidden])").forEach((shown) => {
                // The layout's size, which no transform changes.
                scale = Math.min(scale, room.clientWidth / shown.offsetWidth,
                                 room.clientHeight / shown.offsetHeight);
            });
            Dom.scale = scale;
            Dom.screen.querySelectorAll(".qk-window").forEach(Dom.scaleToPage);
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
            // The page, which is the screen, has a new size (a phone
            // turned): the windows are fitted to it and placed again, by
            // the kit's rule.
            addEventListener("resize", () => {
                if (Dom.screen.querySelector(".qk-window"))
                    Module["_quandrel_page_resized"]();
            });
            DomDesktop.listenForTouchHold();
            DomDesktop.listenForCaptionDrags();
            DomDesktop.listenForPageActivation();
        },

        // The page itself, as the target of an event: its background, or
        // the body that has the focus after a click there.
        isPage: function (target) {
            return target === document.body || target === document.documentElement ||
                   target === Dom.screen || target.parentElement === Dom.screen &&
                   target.classList.contains("qk-screen-heading");
        },

        // The window shown at (x, y) of the page, the topmost first, a
        // disabled one too (an inert window takes no press of its own), or
        // null.
        windowAt: function (x, y) {
            const shown = Array.from(Dom.screen.querySelectorAll(".qk-window:not([hidden])"));
            return shown.reverse().find((win) => {
                const box = win.getBoundingClientRect();
                return win.style.visibility !== "hidden" && x >= box.left && x < box.right &&
                       y >= box.top && y < box.bottom;
            }) || null;
        },

        // Keys and presses that reach the page itself, not a window, go
        // where they go on a desktop: a key to the active window, and a
        // press on the background or on a window that a modal box disables
        // activates the window the kit's rule names
        // (quandrel_page_activation), whose control gets the focus back.
        listenForPageActivation: function () {
            document.addEventListener("keydown", (event) => {
                if (!DomDesktop.isPage(event.target))
                    return;
                const active = Module["_quandrel_page_activation"](0);
                if (active)
                    DomWindows.dialogKey(active, event);
            });
            document.addEventListener("mousedown", (event) => {
                if (!DomDesktop.isPage(event.target))
                    return;
                const pressed = DomDesktop.windowAt(event.clientX, event.clientY);
                // The focus stays where the activation puts it.
                if (Module["_quandrel_page_activation"](Dom.numberOf(pressed)))
                    event.preventDefault();
            });
        },

        // A window is dragged by its caption (not by the caption's boxes),
        // with the mouse, a pen or a finger; the kit keeps it on the page.
        listenForCaptionDrags: function () {
            let drag = null; // {win, pointer, x, y, left, top}
            document.addEventListener("pointerdown", (event) => {
                const bar = event.button === 0 && event.isPrimary &&
                            event.target.closest && event.target.closest(".qk-caption");
                if (!bar || event.target.closest(".qk-caption-button"))
                    return;
                const win = bar.closest(".qk-window");
                if (!win || win.inert)
                    return;
                drag = {win: win, pointer: event.pointerId, x: event.clientX, y: event.clientY,
                        left: parseFloat(win.style.left) || 0, top: parseFloat(win.style.top) || 0};
                bar.setPointerCapture(event.pointerId);
            });
            document.addEventListener("pointermove", (event) => {
                if (!drag || event.pointerId !== drag.pointer || !document.contains(drag.win))
                    return;
                Module["_quandrel_drag_window"](Dom.numberOf(drag.win),
                                                Math.round(drag.left + event.clientX - drag.x),
                                                Math.round(drag.top + event.clientY - drag.y));
            });
            const end = (event) => {
                if (drag && event.pointerId === drag.pointer)
                    drag = null;
            };
            document.addEventListener("pointerup", end);
            document.addEventListener("pointercancel", end);
        },

        // A finger held still on the page is a right-click there: the
        // element under it gets a contextmenu event, unless the browser
        // sends its own first (some engines make none from a long press).
        // The finger's lifting then clicks nothing.
        holdTime: 500,       // ms
        holdSlop: 10,        // px the finger may stray
        listenForTouchHold: function () {
            let hold = null; // {timer, x, y, fired}
            const cancel = () => {
                if (hold)
                    clearTimeout(hold.timer);
            };
            document.addEventListener("touchstart", (event) => {
                cancel();
                hold = null;
                if (event.touches.length !== 1)
                    return;
                const touch = event.touches[0];
                const target = event.target;
                hold = {x: touch.clientX, y: touch.clientY, fired: false};
                hold.timer = setTimeout(() => {
                    hold.fired = true;
                    target.dispatchEvent(new MouseEvent("contextmenu", {
                        bubbles: true, cancelable: true, button: 2,
                        clientX: hold.x, clientY: hold.y}));
                }, DomDesktop.holdTime);
            }, {passive: true});
            document.addEventListener("touchmove", (event) => {
                const touch = event.touches[0];
                if (hold && !hold.fired && (Math.abs(touch.clientX - hold.x) > DomDesktop.holdSlop ||
                                            Math.abs(touch.clientY - hold.y) > DomDesktop.holdSlop))
                    cancel();
            }, {passive: true});
            document.addEventListener("touchend", (event) => {
                cancel();
                if (hold && hold.fired && event.cancelable)
                    event.preventDefault();
                hold = null;
            });
            document.addEventListener("touchcancel", cancel);
            // The browser's own menu of the long press: the hold is its.
            document.addEventListener("contextmenu", (event) => {
                if (!hold || !event.isTrusted)
                    return;
                if (hold.fired) {
                    event.preventDefault();
                    event.stopPropagation();
                } else {
                    cancel();
                }
            }, true);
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

    // While the window moves by the keyboard, every key is the move's and
    // none reaches the dialog: the kit moves the window as the key says
    // (kit/MoveKeys.h) and tells whether the move goes on. A click ends it
    // where the window is.
    qdom_begin_keyboard_move__deps: ["$Dom"],
    qdom_begin_keyboard_move: function (number) {
        const win = Dom.elements.get(number);
        if (!win)
            return;
        const end = () => {
            win.classList.remove("qk-moving");
            document.removeEventListener("keydown", onKey, true);
            document.removeEventListener("pointerdown", end, true);
        };
        const onKey = (event) => {
            event.preventDefault();
            event.stopPropagation();
            if (!document.contains(win) || !Module["_quandrel_move_key"](number, event.keyCode))
                end();
        };
        win.classList.add("qk-moving");
        document.addEventListener("keydown", onKey, true);
        document.addEventListener("pointerdown", end, true);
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
