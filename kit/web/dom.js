// The web layer's part in JavaScript: the windows of the page and their
// listeners (an Emscripten JS library; kit/web/Dom.h declares what C++
// calls here).
//
// The browser runs events as they come, while the kit runs its message loop
// on the one wasm stack: so a listener never calls into a handler. It posts
// a message into the kit's queue (quandrel_post) and wakes the loop. What
// must happen at the very moment of the event stays here: the default
// actions the page refuses (the browser's help on F1, its own focus order),
// the focus moving on Tab, and the edit boxes' rules on what is typed,
// pasted or committed by an input method, which the browser applies at once.

var QuandrelDom = {
    // The library's objects are written out as source: the map is made
    // when the page runs. The loader's address is known only while it runs:
    // it is the program's file, whose name is the program's name (the wasm
    // module is inside it).
    $QD__postset: "QD.elements = new Map(); QD.adoptStyle(); QD.listen();" +
                  "QD.loader = document.currentScript ? document.currentScript.src : '';",
    $QD: {
        loader: "",

        // Messages and commands, as kit/PlatformTypes.h has them.
        WM_COMMAND: 0x0111,
        WM_SYSCOMMAND: 0x0112,
        SC_CLOSE: 0xF060,
        SC_MINIMIZE: 0xF020,
        SC_RESTORE: 0xF120,
        ID_HELP: 0xE146,
        IDOK: 1,
        IDCANCEL: 2,
        MF_GRAYED: 0x1,
        MF_SEPARATOR: 0x800,

        elements: null,      // window number -> element
        wake: null,          // resumes the waiting loop
        desktop: null,
        menu: null,          // the open system menu: {element, owner}

        text: function (pointer, length) {
            return UTF16ToString(pointer, length * 2);
        },

        post: function (number, message, wParam, lParam) {
            Module["_quandrel_post"](number, message, wParam >>> 0, lParam | 0);
            if (QD.wake) {
                var wake = QD.wake;
                QD.wake = null;
                // Never from inside a call of the wasm code (a focus change
                // that code made): the loop resumes once the stack is empty.
                queueMicrotask(wake);
            }
        },

        command: function (number, id) {
            QD.post(number, QD.WM_COMMAND, id & 0xFFFF, 0);
        },

        windowOf: function (element) {
            return element ? element.closest(".qk-window") : null;
        },

        numberOf: function (element) {
            return element ? Number(element.dataset.number) : 0;
        },

        // Tab stops in template order: the enabled, visible controls with
        // WS_TABSTOP.
        tabStops: function (win) {
            return Array.prototype.filter.call(
                win.querySelectorAll("[data-tabstop]"),
                function (control) { return !control.disabled && !control.hidden; });
        },

        focusControl: function (control, selecting) {
            control.focus({preventScroll: true});
            // As the dialog manager does: an edit box that the dialog gives
            // the focus to has its whole text selected.
            if (selecting && control.tagName === "INPUT")
                control.select();
        },

        // A focused push button takes over as the default button.
        buttonForEnter: function (win) {
            var focused = document.activeElement;
            if (focused && focused.tagName === "BUTTON" && win.contains(focused) &&
                focused.dataset.control)
                return focused;
            return win.querySelector("button[data-default]");
        },

        isEdit: function (element) {
            return element && element.tagName === "INPUT";
        },

        // The dialog manager's keys. Returns true when the key was the
        // dialog's, and the browser must not act on it.
        dialogKey: function (win, event) {
            // While an input method composes, its keys are its own: Enter
            // commits and Escape cancels the composition, not the dialog.
            if (event.isComposing || event.keyCode === 229)
                return false;
            var number = QD.numberOf(win);
            var key = event.key;
            var ctrl = event.ctrlKey, alt = event.altKey, shift = event.shiftKey;
            var meta = event.metaKey;
            if (key === "Tab" && !ctrl && !alt && !meta) {
                var stops = QD.tabStops(win);
                if (stops.length) {
                    var at = stops.indexOf(document.activeElement);
                    var next = at < 0 ? (shift ? stops.length - 1 : 0)
                                      : (at + (shift ? stops.length - 1 : 1)) % stops.length;
                    QD.focusControl(stops[next], true);
                }
                return true;
            }
            if (key === "Enter" && !ctrl && !alt && !meta) {
                var button = QD.buttonForEnter(win);
                if (button) {
                    if (!button.disabled)
                        button.click();
                } else {
                    QD.command(number, QD.IDOK);
                }
                return true;
            }
            if (key === "Escape" && !ctrl && !alt && !shift && !meta) {
                QD.command(number, QD.IDCANCEL);
                return true;
            }
            if (key === "F1") {
                // The browser's own help never opens; with no modifier key
                // held, F1 is the program's help command.
                if (!ctrl && !alt && !shift && !meta)
                    QD.command(number, QD.ID_HELP);
                return true;
            }
            if (key === "F4" && alt && !ctrl && !shift) {
                QD.post(number, QD.WM_SYSCOMMAND, QD.SC_CLOSE, 0);
                return true;
            }
            if ((key === " " || event.code === "Space") && alt && !ctrl && !shift) {
                QD.openMenu(win, null);
                return true;
            }
            // Shift+F10 and the Menu key: an edit box's own menu is the
            // browser's; elsewhere the system menu.
            if ((key === "F10" && shift && !ctrl && !alt) || key === "ContextMenu") {
                if (QD.isEdit(document.activeElement))
                    return false;
                QD.openMenu(win, null);
                return true;
            }
            return false;
        },

        // --- Edit boxes: digits-only (ES_NUMBER) and the limit (EM_LIMITTEXT).

        limitOf: function (edit) {
            return edit.dataset.limit ? Number(edit.dataset.limit) : 0x7FFFFFFE;
        },

        room: function (edit, value, start, end) {
            return QD.limitOf(edit) - (value.length - (end - start));
        },

        // What is kept of typed text, one character after another (a
        // surrogate pair is one): each must pass the digits-only rule and
        // fit in the room left; a refused one does not stop the next.
        keptWhenTyped: function (edit, typed, room) {
            var kept = "";
            var numbersOnly = "digits" in edit.dataset;
            for (var i = 0; i < typed.length;) {
                var code = typed.charCodeAt(i);
                var units = code >= 0xD800 && code < 0xDC00 && i + 1 < typed.length ? 2 : 1;
                var character = typed.substr(i, units);
                i += units;
                var allowed = !numbersOnly || (units === 1 && code >= 48 && code <= 57);
                if (allowed && kept.length + units <= room)
                    kept += character;
            }
            return kept;
        },

        // A paste keeps the text up to its first line break, without
        // carriage returns, as much as fits, never ending inside a
        // surrogate pair. It is not filtered for digits.
        keptWhenPasted: function (pasted, room) {
            var line = pasted.split("\n")[0].replace(/\r/g, "");
            if (line.length <= room)
                return line;
            var length = Math.max(room, 0);
            var last = line.charCodeAt(length - 1);
            if (length > 0 && last >= 0xD800 && last < 0xDC00)
                length -= 1;
            return line.substring(0, length);
        },

        replaceSelection: function (edit, text) {
            var start = edit.selectionStart, end = edit.selectionEnd;
            edit.setRangeText(text, start, end, "end");
            edit.dispatchEvent(new Event("input", {bubbles: true}));
        },

        // A paste, by key or by the edit box's menu: the clipboard's text,
        // by the paste rules.
        onPaste: function (event) {
            var edit = event.target;
            event.preventDefault();
            if (edit.readOnly)
                return;
            var pasted = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
            QD.replaceSelection(edit, QD.keptWhenPasted(
                pasted, QD.room(edit, edit.value, edit.selectionStart, edit.selectionEnd)));
        },

        onBeforeInput: function (event) {
            var edit = event.target;
            var type = event.inputType;
            var value = edit.value;
            var start = edit.selectionStart, end = edit.selectionEnd;
            if (type === "insertFromPaste" || type === "insertFromPasteAsQuotation") {
                event.preventDefault();
                var pasted = event.dataTransfer ? event.dataTransfer.getData("text/plain") : "";
                QD.replaceSelection(edit, QD.keptWhenPasted(pasted, QD.room(edit, value, start, end)));
                return;
            }
            if (type === "insertFromDrop") {
                event.preventDefault();
                return;
            }
            if (type === "insertText" || type === "insertReplacementText") {
                var typed = event.data !== null ? event.data
                          : (event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
                var kept = QD.keptWhenTyped(edit, typed, QD.room(edit, value, start, end));
                if (kept !== typed) {
                    event.preventDefault();
                    if (kept)
                        QD.replaceSelection(edit, kept);
                }
            }
        },

        // An input method's composition cannot be refused while it goes on;
        // what it commits is put right at its end, by the rules of typed
        // text, against the box as the composition found it.
        onCompositionStart: function (event) {
            var edit = event.target;
            edit.qkBefore = {value: edit.value, start: edit.selectionStart, end: edit.selectionEnd};
        },

        onCompositionEnd: function (event) {
            var edit = event.target;
            var before = edit.qkBefore;
            edit.qkBefore = null;
            if (!before)
                return;
            var committed = event.data || "";
            var kept = QD.keptWhenTyped(edit, committed,
                                        QD.room(edit, before.value, before.start, before.end));
            var expected = before.value.substring(0, before.start) + committed +
                           before.value.substring(before.end);
            if (kept === committed && edit.value === expected)
                return;
            edit.value = before.value.substring(0, before.start) + kept +
                         before.value.substring(before.end);
            var caret = before.start + kept.length;
            edit.setSelectionRange(caret, caret);
        },

        // --- Windows.

        make: function (tag, className, parent) {
            var element = document.createElement(tag);
            if (className)
                element.className = className;
            if (parent)
                parent.appendChild(element);
            return element;
        },

        captionButton: function (win, className, label, onClick) {
            var button = QD.make("button", "qk-caption-button " + className, win.qkCaption);
            button.type = "button";
            button.tabIndex = -1;
            button.setAttribute("aria-label", label);
            button.dataset.caption = className.replace("qk-", "");
            button.addEventListener("click", onClick);
            return button;
        },

        createWindow: function (number, owner, caption, style, width, height, messageBox) {
            var win = QD.make("div", "qk-window", document.body);
            win.dataset.number = number;
            win.setAttribute("role", messageBox ? "alertdialog" : "dialog");
            win.setAttribute("aria-modal", "true");
            win.tabIndex = -1;
            win.style.visibility = "hidden";
            win.qkOwner = owner ? QD.elements.get(owner) : null;
            var titleId = "qk-title-" + number;
            win.setAttribute("aria-labelledby", titleId);
            var bar = QD.make("div", "qk-caption", win);
            win.qkCaption = bar;
            win.qkIcon = QD.make("button", "qk-caption-button qk-menu", bar);
            win.qkIcon.type = "button";
            win.qkIcon.tabIndex = -1;
            win.qkIcon.hidden = true;
            win.qkIcon.setAttribute("aria-label", "系统菜单");
            win.qkIcon.dataset.caption = "menu";
            win.qkIcon.addEventListener("click", function () { QD.openMenu(win, null); });
            var title = QD.make("span", "qk-title", bar);
            title.id = titleId;
            title.textContent = caption;
            win.qkTitle = title;
            var WS_SYSMENU = 0x00080000, WS_MINIMIZEBOX = 0x00020000;
            if ((style & WS_SYSMENU) && (style & WS_MINIMIZEBOX))
                QD.captionButton(win, "qk-minimise", "最小化", function () {
                    QD.post(number, QD.WM_SYSCOMMAND, QD.SC_MINIMIZE, 0);
                });
            if (style & WS_SYSMENU)
                QD.captionButton(win, "qk-close", "关闭", function () {
                    QD.post(number, QD.WM_SYSCOMMAND, QD.SC_CLOSE, 0);
                });
            var client = QD.make("div", "qk-client", win);
            client.style.width = width + "px";
            client.style.height = height + "px";
            win.qkClient = client;
            win.qkMenuItems = [];

            win.addEventListener("keydown", function (event) {
                if (QD.dialogKey(win, event))
                    event.preventDefault();
            });
            win.addEventListener("contextmenu", function (event) {
                if (QD.isEdit(event.target))
                    return; // the browser's own menu of the edit box
                event.preventDefault();
                QD.openMenu(win, {x: event.clientX, y: event.clientY});
            });
            win.addEventListener("focusin", function (event) {
                // The control that gets the focus back when the window is
                // activated again; the caption's boxes never keep it.
                if (event.target.dataset.control !== undefined)
                    win.qkLastFocus = event.target;
                QD.showDefault(win);
            });
            QD.elements.set(number, win);
            return win;
        },

        // The default button is shown as such, unless the focus is on
        // another push button, which then answers Enter.
        showDefault: function (win) {
            var enter = QD.buttonForEnter(win);
            win.querySelectorAll("button[data-control]").forEach(function (button) {
                button.classList.toggle("qk-default", button === enter);
            });
        },

        centreText: function (element) {
            element.setSelectionRange(0, 0);
            element.scrollLeft = 0;
        },

        // A window activated again gets back the focus it had.
        activate: function (win) {
            var last = win.qkLastFocus;
            if (last && win.contains(last) && !last.disabled)
                last.focus({preventScroll: true});
            else
                win.focus({preventScroll: true});
        },

        // --- The system menu.

        closeMenu: function () {
            if (!QD.menu)
                return;
            var open = QD.menu;
            QD.menu = null;
            open.element.remove();
            if (open.returnFocus && document.contains(open.returnFocus))
                open.returnFocus.focus({preventScroll: true});
        },

        openMenu: function (win, at) {
            QD.closeMenu();
            if (!win.qkMenuItems.length || win.inert)
                return;
            var number = QD.numberOf(win);
            var menu = QD.make("div", "qk-menu-popup", document.body);
            menu.setAttribute("role", "menu");
            menu.setAttribute("aria-label", win.qkTitle.textContent);
            menu.dataset.menuOf = number;
            var entries = [];
            win.qkMenuItems.forEach(function (item) {
                if (item.flags & QD.MF_SEPARATOR) {
                    QD.make("div", "qk-menu-separator", menu).setAttribute("role", "separator");
                    return;
                }
                var entry = QD.make("div", "qk-menu-item", menu);
                entry.setAttribute("role", "menuitem");
                entry.tabIndex = -1;
                entry.dataset.command = item.id;
                var parts = item.text.split("\t");
                var label = parts[0];
                var access = label.indexOf("&");
                var name = label.replace(/&(.)/, "$1");
                if (access >= 0 && access + 1 < label.length) {
                    entry.qkAccess = label.charAt(access + 1).toLowerCase();
                    entry.append(label.substring(0, access));
                    QD.make("u", "", entry).textContent = label.charAt(access + 1);
                    entry.append(label.substring(access + 2));
                } else {
                    entry.append(name);
                }
                if (parts.length > 1)
                    QD.make("span", "qk-menu-shortcut", entry).textContent = parts[1];
                entry.setAttribute("aria-label", name);
                var grayed = (item.flags & QD.MF_GRAYED) !== 0;
                if (grayed)
                    entry.setAttribute("aria-disabled", "true");
                entry.addEventListener("click", function () {
                    if (grayed)
                        return;
                    QD.closeMenu();
                    QD.post(number, QD.WM_SYSCOMMAND, item.id, 0);
                });
                entries.push(entry);
            });
            menu.addEventListener("keydown", function (event) {
                var at = entries.indexOf(document.activeElement);
                var key = event.key;
                event.preventDefault();
                event.stopPropagation();
                if (key === "Escape" || (key === "F4" && event.altKey)) {
                    QD.closeMenu();
                } else if (key === "ArrowDown" || key === "ArrowUp") {
                    var step = key === "ArrowDown" ? 1 : entries.length - 1;
                    entries[(Math.max(at, key === "ArrowDown" ? -1 : 0) + step) % entries.length].focus();
                } else if (key === "Enter" || key === " ") {
                    if (at >= 0)
                        entries[at].click();
                } else {
                    var chosen = entries.filter(function (entry) {
                        return entry.qkAccess === key.toLowerCase();
                    });
                    if (chosen.length)
                        chosen[0].click();
                }
            });
            var box = win.qkIcon.hidden ? win.qkCaption.getBoundingClientRect()
                                        : win.qkIcon.getBoundingClientRect();
            var x = at ? at.x : box.left, y = at ? at.y : box.bottom;
            menu.style.left = Math.max(0, Math.min(x, innerWidth - menu.offsetWidth)) + "px";
            menu.style.top = Math.max(0, Math.min(y, innerHeight - menu.offsetHeight)) + "px";
            QD.menu = {element: menu, owner: win, returnFocus: document.activeElement};
            entries[0].focus();
        },

        // --- The page as the screen.

        // A window wider or taller than the page is scaled down to fit
        // (a phone, a high zoom), never clipped; it is kept on the page when
        // the page's size changes.
        fit: function (win) {
            win.style.transform = "";
            var width = win.offsetWidth, height = win.offsetHeight;
            var room = document.documentElement;
            var scale = Math.min(1, room.clientWidth / width, room.clientHeight / height);
            win.qkScale = scale;
            if (scale < 1) {
                win.style.transformOrigin = "0 0";
                win.style.transform = "scale(" + scale + ")";
            }
            var box = win.getBoundingClientRect();
            var left = Math.max(0, Math.min(box.left, room.clientWidth - box.width));
            var top = Math.max(0, Math.min(box.top, room.clientHeight - box.height));
            win.style.left = Math.round(left) + "px";
            win.style.top = Math.round(top) + "px";
        },

        // The windows' look (kit.css, which the build puts in the loader
        // as qdomKitStyle), as a style sheet of the page.
        adoptStyle: function () {
            var sheet = new CSSStyleSheet();
            sheet.replaceSync(qdomKitStyle);
            document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
        },

        listen: function () {
            addEventListener("resize", function () {
                document.querySelectorAll(".qk-window").forEach(QD.fit);
            });
            // A click anywhere but in the open menu closes it.
            document.addEventListener("mousedown", function (event) {
                if (QD.menu && !QD.menu.element.contains(event.target))
                    QD.closeMenu();
            }, true);
        },

        // --- The desktop the page becomes once the program has ended.

        showDesktop: function (name, icon) {
            // An installed app's window with nothing to go back to closes,
            // as the program's window would.
            if (matchMedia("(display-mode: standalone)").matches && history.length <= 1) {
                window.close();
            }
            if (!QD.desktop) {
                var button = QD.make("button", "qk-desktop-icon", document.body);
                button.type = "button";
                button.dataset.desktop = "";
                var image = QD.make("img", "", button);
                image.alt = "";
                image.src = icon;
                QD.make("span", "", button).textContent = name;
                button.addEventListener("click", function () {
                    button.hidden = true;
                    callMain([]);
                });
                QD.desktop = button;
            }
            QD.desktop.hidden = false;
            QD.desktop.focus({preventScroll: true});
        },
    },

    qdom_wait__deps: ["$QD"],
    qdom_wait: function () {
        return Asyncify.handleSleep(function (wakeUp) {
            QD.wake = wakeUp;
        });
    },

    qdom_module_name__deps: ["$QD"],
    qdom_module_name: function (buffer, units) {
        // The loader's file, as the page named it.
        var path = QD.loader.replace(/[?#].*$/, "");
        var name = path.substring(path.lastIndexOf("/") + 1);
        return stringToUTF16(name, buffer, units * 2) / 2;
    },

    qdom_page_folder__deps: [],
    qdom_page_folder: function (buffer, units) {
        var folder = location.href.replace(/[?#].*$/, "");
        folder = folder.substring(0, folder.lastIndexOf("/") + 1);
        return stringToUTF16(folder, buffer, units * 2) / 2;
    },

    qdom_font_metrics__deps: ["$QD"],
    qdom_font_metrics: function (averageWidth, height) {
        var probe = QD.make("div", "qk-window", document.body);
        var font = getComputedStyle(probe).font;
        probe.remove();
        var context = document.createElement("canvas").getContext("2d");
        context.font = font;
        var alphabet = context.measureText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        HEAP32[averageWidth >> 2] = (Math.round(alphabet.width) / 26 + 1) >> 1;
        HEAP32[height >> 2] = Math.ceil(alphabet.fontBoundingBoxAscent) +
                              Math.ceil(alphabet.fontBoundingBoxDescent);
    },

    qdom_create_window__deps: ["$QD"],
    qdom_create_window: function (number, owner, caption, captionLength, style, width, height,
                                  template, messageBox) {
        var win = QD.createWindow(number, owner, QD.text(caption, captionLength), style, width,
                                  height, messageBox);
        if (template)
            win.dataset.dialog = template;
        else
            win.dataset.messageBox = "";
    },

    qdom_add_control__deps: ["$QD"],
    qdom_add_control: function (window, number, kind, id, text, textLength, name, nameLength,
                                flags, x, y, width, height, icon, iconLength, iconSize) {
        var win = QD.elements.get(window);
        var label = QD.text(text, textLength);
        var accessibleName = name ? QD.text(name, nameLength) : "";
        var control;
        // kind: 0 button, 1 edit, 2 static text, 3 static icon
        if (kind === 0) {
            control = QD.make("button", "qk-button", win.qkClient);
            control.type = "button";
            control.textContent = label;
            if (flags & 1)
                control.dataset.default = "";
            control.addEventListener("click", function () { QD.command(window, id); });
        } else if (kind === 1) {
            control = QD.make("input", "qk-edit", win.qkClient);
            control.type = "text";
            control.spellcheck = false;
            control.autocomplete = "off";
            control.setAttribute("autocapitalize", "off");
            control.setAttribute("autocorrect", "off");
            if (flags & 2)
                control.dataset.digits = "";
            if (flags & 4)
                control.classList.add("qk-right");
            if (flags & 8)
                control.readOnly = true;
            if (!(flags & 16))
                control.classList.add("qk-frameless");
            control.addEventListener("paste", QD.onPaste);
            control.addEventListener("beforeinput", QD.onBeforeInput);
            control.addEventListener("compositionstart", QD.onCompositionStart);
            control.addEventListener("compositionend", QD.onCompositionEnd);
            control.addEventListener("drop", function (event) { event.preventDefault(); });
        } else if (kind === 2) {
            control = QD.make("div", "qk-static", win.qkClient);
            control.textContent = label;
            if (flags & 32)
                control.classList.add("qk-centre");
        } else {
            control = QD.make("img", "qk-icon", win.qkClient);
            control.src = QD.text(icon, iconLength);
            control.style.width = control.style.height = iconSize + "px";
            control.setAttribute("role", "img");
        }
        if (accessibleName) {
            if (kind === 3)
                control.alt = accessibleName;
            else
                control.setAttribute("aria-label", accessibleName);
        } else if (kind === 3) {
            control.alt = "";
        }
        control.dataset.control = id;
        control.qkNumber = number;
        if (flags & 64) {
            control.dataset.tabstop = "";
            control.tabIndex = 0;
        } else {
            control.tabIndex = -1;
        }
        if (flags & 128)
            control.disabled = true;
        if (flags & 256)
            control.hidden = true;
        control.style.left = x + "px";
        control.style.top = y + "px";
        control.style.width = width + "px";
        control.style.height = height + "px";
        QD.elements.set(number, control);
    },

    qdom_destroy__deps: ["$QD"],
    qdom_destroy: function (number) {
        var element = QD.elements.get(number);
        if (!element)
            return;
        if (QD.menu && QD.menu.owner === element)
            QD.closeMenu();
        if (element.qkTaskButton)
            element.qkTaskButton.remove();
        element.remove();
        QD.elements.forEach(function (other, key) {
            if (!document.contains(other))
                QD.elements.delete(key);
        });
        QD.elements.delete(number);
    },

    qdom_show__deps: ["$QD"],
    qdom_show: function (number) {
        var win = QD.elements.get(number);
        win.style.visibility = "";
        var focus = win.qkPendingFocus;
        win.qkPendingFocus = null;
        if (focus)
            QD.focusControl(focus, true);
        else if (!win.contains(document.activeElement))
            win.focus({preventScroll: true});
        QD.showDefault(win);
    },

    qdom_focus_first_tab_stop__deps: ["$QD"],
    qdom_focus_first_tab_stop: function (number) {
        var win = QD.elements.get(number);
        var stops = QD.tabStops(win);
        if (!stops.length)
            return;
        if (win.style.visibility === "hidden")
            win.qkPendingFocus = stops[0];
        else
            QD.focusControl(stops[0], true);
    },

    qdom_activate__deps: ["$QD"],
    qdom_activate: function (number) {
        var win = QD.elements.get(number);
        if (win)
            QD.activate(win);
    },

    qdom_text_length__deps: ["$QD"],
    qdom_text_length: function (number) {
        var element = QD.elements.get(number);
        if (!element)
            return 0;
        if (element.tagName === "INPUT")
            return element.value.length;
        if (element.qkTitle)
            return element.qkTitle.textContent.length;
        return element.textContent.length;
    },

    qdom_copy_text__deps: ["$QD"],
    qdom_copy_text: function (number, buffer, units) {
        var element = QD.elements.get(number);
        var text = !element ? "" : element.tagName === "INPUT" ? element.value
                 : element.qkTitle ? element.qkTitle.textContent : element.textContent;
        return stringToUTF16(text, buffer, (units + 1) * 2) / 2;
    },

    qdom_set_text__deps: ["$QD"],
    qdom_set_text: function (number, text, length) {
        var element = QD.elements.get(number);
        if (!element)
            return;
        var value = QD.text(text, length);
        if (element.tagName === "INPUT") {
            // A text the program sets shows from its first character, the
            // caret before it.
            element.value = value;
            QD.centreText(element);
        } else if (element.qkTitle) {
            element.qkTitle.textContent = value;
        } else {
            element.textContent = value;
        }
    },

    qdom_set_limit__deps: ["$QD"],
    qdom_set_limit: function (number, limit) {
        var element = QD.elements.get(number);
        if (element)
            element.dataset.limit = limit;
    },

    qdom_enable__deps: ["$QD"],
    qdom_enable: function (number, enable) {
        var element = QD.elements.get(number);
        if (!element)
            return;
        if (element.classList.contains("qk-window")) {
            // A window whose dialog runs another takes no input, and still
            // paints as usual.
            element.inert = !enable;
            if (!enable && QD.menu && QD.menu.owner === element)
                QD.closeMenu();
        } else {
            element.disabled = !enable;
        }
    },

    qdom_window_frame__deps: ["$QD"],
    qdom_window_frame: function (number, rect) {
        var element = QD.elements.get(number);
        if (element && element.classList.contains("qk-window") && !element.hidden)
            QD.fit(element);
        var box = element ? element.getBoundingClientRect() : {left: 0, top: 0, right: 0, bottom: 0};
        HEAP32[rect >> 2] = Math.round(box.left);
        HEAP32[(rect >> 2) + 1] = Math.round(box.top);
        HEAP32[(rect >> 2) + 2] = Math.round(box.right);
        HEAP32[(rect >> 2) + 3] = Math.round(box.bottom);
    },

    qdom_work_area: function (rect) {
        HEAP32[rect >> 2] = 0;
        HEAP32[(rect >> 2) + 1] = 0;
        HEAP32[(rect >> 2) + 2] = document.documentElement.clientWidth;
        HEAP32[(rect >> 2) + 3] = document.documentElement.clientHeight;
    },

    qdom_move__deps: ["$QD"],
    qdom_move: function (number, x, y) {
        var element = QD.elements.get(number);
        if (!element)
            return;
        element.style.left = x + "px";
        element.style.top = y + "px";
    },

    qdom_set_minimised__deps: ["$QD"],
    qdom_set_minimised: function (number, minimised, icon, iconLength) {
        var win = QD.elements.get(number);
        if (!win)
            return;
        win.hidden = !!minimised;
        if (minimised) {
            // The minimised window waits as a button on the page's bottom
            // edge; a click restores it, a right-click opens its menu.
            var task = QD.make("button", "qk-task", document.body);
            task.type = "button";
            task.dataset.taskOf = number;
            if (iconLength) {
                var image = QD.make("img", "", task);
                image.alt = "";
                image.src = QD.text(icon, iconLength);
            }
            QD.make("span", "", task).textContent = win.qkTitle.textContent;
            task.addEventListener("click", function () {
                QD.post(number, QD.WM_SYSCOMMAND, QD.SC_RESTORE, 0);
            });
            task.addEventListener("contextmenu", function (event) {
                event.preventDefault();
                QD.openMenu(win, {x: event.clientX, y: event.clientY});
            });
            win.qkTaskButton = task;
            task.focus({preventScroll: true});
        } else if (win.qkTaskButton) {
            win.qkTaskButton.remove();
            win.qkTaskButton = null;
            QD.activate(win);
        }
    },

    qdom_set_icon__deps: ["$QD"],
    qdom_set_icon: function (number, icon, length) {
        var win = QD.elements.get(number);
        if (!win)
            return;
        var url = QD.text(icon, length);
        var image = win.qkIcon.querySelector("img") || QD.make("img", "", win.qkIcon);
        image.alt = "";
        image.src = url;
        win.qkIcon.hidden = false;
    },

    qdom_menu_set__deps: ["$QD"],
    qdom_menu_set: function (number) {
        var win = QD.elements.get(number);
        if (win)
            win.qkMenuItems = [];
    },

    qdom_menu_add__deps: ["$QD"],
    qdom_menu_add: function (number, flags, id, text, length) {
        var win = QD.elements.get(number);
        if (win)
            win.qkMenuItems.push({flags: flags, id: id >>> 0, text: QD.text(text, length)});
    },

    qdom_message_box__deps: ["$QD"],
    qdom_message_box: function (number, owner, text, textLength, caption, captionLength, button,
                                buttonLength, buttonNumber, icon) {
        var win = QD.createWindow(number, owner, QD.text(caption, captionLength), 0x00080000, 0, 0,
                                  true);
        win.dataset.messageBox = "";
        win.qkClient.style.width = win.qkClient.style.height = "";
        win.qkClient.classList.add("qk-message-client");
        var body = QD.make("div", "qk-message-body", win.qkClient);
        if (icon) {
            var sign = QD.make("span", "qk-message-icon qk-message-icon-" + icon, body);
            sign.setAttribute("aria-hidden", "true");
            sign.textContent = icon === 1 ? "✕" : "!";
        }
        var message = QD.make("div", "qk-message-text", body);
        message.id = "qk-text-" + number;
        message.textContent = QD.text(text, textLength);
        win.setAttribute("aria-describedby", message.id);
        var ok = QD.make("button", "qk-button qk-message-button", win.qkClient);
        ok.type = "button";
        ok.textContent = QD.text(button, buttonLength);
        ok.dataset.control = 1;
        ok.dataset.default = "";
        ok.dataset.tabstop = "";
        ok.addEventListener("click", function () { QD.command(number, QD.IDOK); });
        QD.elements.set(buttonNumber, ok);
        win.qkPendingFocus = ok;
    },

    qdom_end_program__deps: ["$QD"],
    qdom_end_program: function (name, nameLength, icon, iconLength) {
        QD.closeMenu();
        QD.showDesktop(QD.text(name, nameLength), QD.text(icon, iconLength));
    },
};

mergeInto(LibraryManager.library, QuandrelDom);
