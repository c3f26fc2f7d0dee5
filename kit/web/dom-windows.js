// The page's windows (an Emscripten JS library, on dom-core.js): a window
// with its caption (icon, title, minimise and close boxes), its controls,
// the message boxes, their texts, focus and place; its keys and context-menu
// requests are asked of C++ (quandrel_dialog_key, quandrel_context_menu),
// which decides by the kit's rules.

mergeInto(LibraryManager.library, {
    $DomWindows__deps: ["$Dom", "$DomContract", "$DomMenu"],
    $DomWindows: {
        focusControl: function (control, selecting) {
            control.focus({preventScroll: true});
            // As the dialog manager does: an edit box that the dialog gives
            // the focus to has its whole text selected.
            if (selecting && control.tagName === "INPUT")
                control.select();
        },

        // The button shown as the default: a focused push button takes over
        // from the template's default button.
        shownAsDefault: function (win) {
            const focused = document.activeElement;
            if (focused && focused.tagName === "BUTTON" && win.contains(focused) &&
                focused.dataset.control)
                return focused;
            return win.querySelector("button[data-default]");
        },

        captionButton: function (win, className, label, onClick) {
            const button = Dom.make("button", "qk-caption-button " + className, win.qkCaption);
            button.type = "button";
            button.tabIndex = -1;
            button.setAttribute("aria-label", label);
            button.dataset.caption = className.replace("qk-", "");
            button.addEventListener("click", onClick);
            return button;
        },

        createWindow: function (number, caption, captionBoxes, width, height, messageBox) {
            const win = Dom.make("div", "qk-window", Dom.screen);
            win.dataset.number = number;
            win.setAttribute("role", messageBox ? "alertdialog" : "dialog");
            win.setAttribute("aria-modal", "true");
            win.tabIndex = -1;
            win.style.visibility = "hidden";
            const titleId = "qk-title-" + number;
            win.setAttribute("aria-labelledby", titleId);
            const bar = Dom.make("div", "qk-caption", win);
            win.qkCaption = bar;
            win.qkIcon = Dom.make("button", "qk-caption-button qk-menu", bar);
            win.qkIcon.type = "button";
            win.qkIcon.tabIndex = -1;
            win.qkIcon.hidden = true;
            win.qkIcon.setAttribute("aria-label", "系统菜单");
            win.qkIcon.dataset.caption = "menu";
            win.qkIcon.addEventListener("click", () => { DomMenu.open(win, null); });
            const title = Dom.make("span", "qk-title", bar);
            title.id = titleId;
            title.textContent = caption;
            win.qkTitle = title;
            if (captionBoxes & DomContract.kMinimiseBox)
                DomWindows.captionButton(win, "qk-minimise", "最小化", () => {
                    Dom.post(number, DomContract.WM_SYSCOMMAND, DomContract.SC_MINIMIZE, 0);
                });
            if (captionBoxes & DomContract.kCloseBox)
                DomWindows.captionButton(win, "qk-close", "关闭", () => {
                    Dom.post(number, DomContract.WM_SYSCOMMAND, DomContract.SC_CLOSE, 0);
                });
            const client = Dom.make("div", "qk-client", win);
            client.style.width = width + "px";
            client.style.height = height + "px";
            win.qkClient = client;
            win.qkMenuItems = [];

            win.addEventListener("keydown", (event) => { DomWindows.dialogKey(number, event); });
            win.addEventListener("contextmenu", (event) => {
                if (Module["_quandrel_context_menu"](number, Dom.numberOf(event.target),
                                                     event.clientX, event.clientY))
                    event.preventDefault();
            });
            // A press on what takes no focus on the desktop (the caption and
            // its boxes, a static text, an icon, the window's background)
            // leaves the focus on its control, where typing goes on.
            win.addEventListener("mousedown", (event) => {
                if (!event.target.closest("input, .qk-button"))
                    event.preventDefault();
            });
            win.addEventListener("focusin", (event) => {
                // The control that gets the focus back when the window is
                // activated again; the caption's boxes never keep it.
                if (event.target.dataset.control !== undefined)
                    win.qkLastFocus = event.target;
                DomWindows.showDefault(win);
            });
            Dom.elements.set(number, win);
            return win;
        },

        // A key for the window numbered `number`, with the focus where it is
        // now. The browser's keyCode of the dialog's keys is their
        // virtual-key code; it is 229 for a key that an input method takes.
        dialogKey: function (number, event) {
            if (Module["_quandrel_dialog_key"](number, Dom.numberOf(document.activeElement),
                                               event.keyCode, event.shiftKey, event.ctrlKey,
                                               event.altKey, event.metaKey, event.isComposing))
                event.preventDefault();
        },

        // The default button is shown as such, unless the focus is on
        // another push button, which then answers Enter.
        showDefault: function (win) {
            const enter = DomWindows.shownAsDefault(win);
            win.querySelectorAll("button[data-control]").forEach((button) => {
                button.classList.toggle("qk-default", button === enter);
            });
        },

        // A window activated again gets back the focus it had.
        activate: function (win) {
            const last = win.qkLastFocus;
            if (last && win.contains(last) && !last.disabled)
                last.focus({preventScroll: true});
            else
                win.focus({preventScroll: true});
        },
    },

    qdom_font_metrics__deps: ["$Dom"],
    // The dialog font's alphabet width and cell height (ascent plus descent,
    // each rounded), the base of the dialog units. The font is the windows'
    // own, read from its longhands: the shorthand is empty under forced
    // colours. It is measured at a hundred times its size and scaled back:
    // the engines round the font's ascent and descent to whole pixels each
    // their own way (up, or to the nearest), so that only the large size
    // gives the same figures in every engine.
    qdom_font_metrics: function (alphabetWidth, height) {
        const scale = 100;
        const probe = Dom.make("div", "qk-window", Dom.screen);
        const style = getComputedStyle(probe);
        const context = document.createElement("canvas").getContext("2d");
        context.font = [style.fontStyle, style.fontWeight, parseFloat(style.fontSize) * scale + "px",
                        style.fontFamily].join(" ");
        probe.remove();
        const alphabet = context.measureText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        HEAP32[alphabetWidth >> 2] = Math.round(alphabet.width / scale);
        HEAP32[height >> 2] = Math.round(alphabet.fontBoundingBoxAscent / scale) +
                              Math.round(alphabet.fontBoundingBoxDescent / scale);
    },

    qdom_create_window__deps: ["$Dom", "$DomWindows"],
    qdom_create_window: function (number, caption, captionLength, captionBoxes, width,
                                  height, template) {
        const win = DomWindows.createWindow(number, Dom.text(caption, captionLength),
                                          captionBoxes, width, height, false);
        if (template)
            win.dataset.dialog = template;
        else
            win.dataset.messageBox = "";
    },

    qdom_add_control__deps: ["$Dom", "$DomContract", "$DomEdits"],
    qdom_add_control: function (window, number, kind, id, text, textLength, name, nameLength,
                                flags, x, y, width, height, icon, iconLength, iconSize) {
        const win = Dom.elements.get(window);
        const label = Dom.text(text, textLength);
        const accessibleName = name ? Dom.text(name, nameLength) : "";
        let control;
        if (kind === DomContract.kPushButton) {
            control = Dom.make("button", "qk-button", win.qkClient);
            control.type = "button";
            control.textContent = label;
            if (flags & DomContract.kDefaultButton)
                control.dataset.default = "";
            control.addEventListener("click", () => { Dom.command(window, id); });
        } else if (kind === DomContract.kEditBox) {
            control = DomEdits.create(win.qkClient, number, flags);
        } else if (kind === DomContract.kStaticText) {
            control = Dom.make("div", "qk-static", win.qkClient);
            control.textContent = label;
            if (flags & DomContract.kCentredText)
                control.classList.add("qk-centre");
        } else { // DomContract.kStaticIcon
            control = Dom.make("img", "qk-icon", win.qkClient);
            control.src = Dom.text(icon, iconLength);
            control.style.width = control.style.height = iconSize + "px";
            control.setAttribute("role", "img");
        }
        if (accessibleName) {
            if (kind === DomContract.kStaticIcon)
                control.alt = accessibleName;
            else
                control.setAttribute("aria-label", accessibleName);
        } else if (kind === DomContract.kStaticIcon) {
            control.alt = "";
        }
        control.dataset.control = id;
        control.dataset.number = number;
        if (flags & DomContract.kTabStop) {
            control.dataset.tabstop = "";
            control.tabIndex = 0;
        } else {
            control.tabIndex = -1;
        }
        if (flags & DomContract.kDisabled)
            control.disabled = true;
        if (flags & DomContract.kHidden)
            control.hidden = true;
        control.style.left = x + "px";
        control.style.top = y + "px";
        control.style.width = width + "px";
        control.style.height = height + "px";
        Dom.elements.set(number, control);
    },

    qdom_message_box__deps: ["$Dom", "$DomContract", "$DomWindows"],
    qdom_message_box: function (number, text, textLength, caption, captionLength, button,
                                buttonLength, buttonNumber, captionBoxes, sign) {
        const win = DomWindows.createWindow(number, Dom.text(caption, captionLength),
                                          captionBoxes, 0, 0, true);
        win.dataset.messageBox = "";
        win.qkClient.style.width = win.qkClient.style.height = "";
        win.qkClient.classList.add("qk-message-client");
        const body = Dom.make("div", "qk-message-body", win.qkClient);
        if (sign) {
            // The sign's class names it by its number: qk-message-icon-1, -2.
            const mark = Dom.make("span", "qk-message-icon qk-message-icon-" + sign, body);
            mark.setAttribute("aria-hidden", "true");
            mark.textContent = sign === DomContract.kErrorSign ? "✕" : "!";
        }
        const message = Dom.make("div", "qk-message-text", body);
        message.id = "qk-text-" + number;
        message.textContent = Dom.text(text, textLength);
        win.setAttribute("aria-describedby", message.id);
        const ok = Dom.make("button", "qk-button qk-message-button", win.qkClient);
        ok.type = "button";
        ok.textContent = Dom.text(button, buttonLength);
        ok.dataset.control = DomContract.IDOK;
        ok.dataset.number = buttonNumber;
        ok.dataset.default = "";
        ok.dataset.tabstop = "";
        ok.addEventListener("click", () => { Dom.command(number, DomContract.IDOK); });
        Dom.elements.set(buttonNumber, ok);
        win.qkPendingFocus = ok;
    },

    qdom_destroy__deps: ["$Dom", "$DomMenu"],
    qdom_destroy: function (number) {
        const element = Dom.elements.get(number);
        if (!element)
            return;
        DomMenu.closeIfOf(element);
        if (element.qkTaskButton)
            element.qkTaskButton.remove();
        element.remove();
        Dom.elements.forEach((other, key) => {
            if (!document.contains(other))
                Dom.elements.delete(key);
        });
        Dom.elements.delete(number);
    },

    qdom_show__deps: ["$Dom", "$DomWindows"],
    qdom_show: function (number) {
        const win = Dom.elements.get(number);
        win.style.visibility = "";
        const focus = win.qkPendingFocus;
        win.qkPendingFocus = null;
        if (focus)
            DomWindows.focusControl(focus, true);
        else if (!win.contains(document.activeElement))
            win.focus({preventScroll: true});
        DomWindows.showDefault(win);
    },

    qdom_focus_control__deps: ["$Dom", "$DomWindows"],
    qdom_focus_control: function (window, number) {
        const win = Dom.elements.get(window);
        const control = Dom.elements.get(number);
        if (!win || !control)
            return;
        if (win.style.visibility === "hidden")
            win.qkPendingFocus = control;
        else
            DomWindows.focusControl(control, true);
    },

    qdom_click__deps: ["$Dom"],
    qdom_click: function (number) {
        const button = Dom.elements.get(number);
        if (button && !button.disabled)
            button.click();
    },

    qdom_activate__deps: ["$Dom", "$DomWindows"],
    qdom_activate: function (number) {
        const win = Dom.elements.get(number);
        if (win)
            DomWindows.activate(win);
    },

    qdom_show_active__deps: ["$Dom"],
    qdom_show_active: function (number) {
        Dom.screen.querySelectorAll(".qk-window").forEach((win) => {
            win.toggleAttribute("data-active", Dom.numberOf(win) === number);
        });
    },

    qdom_text_length__deps: ["$Dom"],
    qdom_text_length: function (number) {
        const element = Dom.elements.get(number);
        if (!element)
            return 0;
        if (element.tagName === "INPUT")
            return element.value.length;
        if (element.qkTitle)
            return element.qkTitle.textContent.length;
        return element.textContent.length;
    },

    qdom_copy_text__deps: ["$Dom"],
    qdom_copy_text: function (number, buffer, units) {
        const element = Dom.elements.get(number);
        const text = !element ? "" : element.tagName === "INPUT" ? element.value
                 : element.qkTitle ? element.qkTitle.textContent : element.textContent;
        return stringToUTF16(text, buffer, (units + 1) * 2) / 2;
    },

    qdom_set_text__deps: ["$Dom", "$DomEdits"],
    qdom_set_text: function (number, text, length) {
        const element = Dom.elements.get(number);
        if (!element)
            return;
        const value = Dom.text(text, length);
        if (element.tagName === "INPUT") {
            // A text the program sets shows from its first character, the
            // caret before it.
            element.value = value;
            DomEdits.showFromStart(element);
        } else if (element.qkTitle) {
            element.qkTitle.textContent = value;
        } else {
            element.textContent = value;
        }
    },

    qdom_enable__deps: ["$Dom", "$DomMenu"],
    qdom_enable: function (number, enable) {
        const element = Dom.elements.get(number);
        if (!element)
            return;
        if (element.classList.contains("qk-window")) {
            // A window whose dialog runs another takes no input, and still
            // paints as usual.
            element.inert = !enable;
            if (!enable)
                DomMenu.closeIfOf(element);
        } else {
            element.disabled = !enable;
        }
    },

    qdom_fit_window__deps: ["$Dom", "$DomDesktop"],
    qdom_fit_window: function (number) {
        const element = Dom.elements.get(number);
        if (element && element.classList.contains("qk-window") && !element.hidden)
            DomDesktop.fit(element);
    },

    qdom_window_frame__deps: ["$Dom"],
    qdom_window_frame: function (number, rect) {
        const element = Dom.elements.get(number);
        const box = element ? element.getBoundingClientRect() : {left: 0, top: 0, right: 0, bottom: 0};
        HEAP32[rect >> 2] = Math.round(box.left);
        HEAP32[(rect >> 2) + 1] = Math.round(box.top);
        HEAP32[(rect >> 2) + 2] = Math.round(box.right);
        HEAP32[(rect >> 2) + 3] = Math.round(box.bottom);
    },

    qdom_move__deps: ["$Dom"],
    qdom_move: function (number, x, y) {
        const element = Dom.elements.get(number);
        if (!element)
            return;
        element.style.left = x + "px";
        element.style.top = y + "px";
    },

    qdom_set_icon__deps: ["$Dom"],
    qdom_set_icon: function (number, icon, length) {
        const win = Dom.elements.get(number);
        if (!win)
            return;
        const url = Dom.text(icon, length);
        const image = win.qkIcon.querySelector("img") || Dom.make("img", "", win.qkIcon);
        image.alt = "";
        image.src = url;
        win.qkIcon.hidden = false;
    },
});
