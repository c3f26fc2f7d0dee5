// The page's edit boxes and input methods (an Emscripten JS library, on
// dom-core.js): the box itself, and its rules on what is typed, pasted or
// committed by an input method, digits-only (ES_NUMBER) and the limit
// (EM_LIMITTEXT), which the browser needs at the moment of the event.

mergeInto(LibraryManager.library, {
    $DomEdits__deps: ["$Dom", "$DomContract"],
    $DomEdits: {
        // An edit box with the flags of qdom_add_control.
        create: function (parent, flags) {
            const control = Dom.make("input", "qk-edit", parent);
            control.type = "text";
            control.spellcheck = false;
            control.autocomplete = "off";
            control.setAttribute("autocapitalize", "off");
            control.setAttribute("autocorrect", "off");
            if (flags & DomContract.kDigitsOnly)
                control.dataset.digits = "";
            if (flags & DomContract.kRightAligned)
                control.classList.add("qk-right");
            if (flags & DomContract.kReadOnly)
                control.readOnly = true;
            if (!(flags & DomContract.kBorder))
                control.classList.add("qk-frameless");
            control.addEventListener("paste", DomEdits.onPaste);
            control.addEventListener("beforeinput", DomEdits.onBeforeInput);
            control.addEventListener("compositionstart", DomEdits.onCompositionStart);
            control.addEventListener("compositionend", DomEdits.onCompositionEnd);
            control.addEventListener("drop", (event) => { event.preventDefault(); });
            return control;
        },

        isEdit: function (element) {
            return element && element.tagName === "INPUT";
        },

        // The caret before the first character, the text scrolled to show
        // it.
        showFromStart: function (element) {
            element.setSelectionRange(0, 0);
            element.scrollLeft = 0;
        },

        limitOf: function (edit) {
            return edit.dataset.limit ? Number(edit.dataset.limit) : 0x7FFFFFFE;
        },

        room: function (edit, value, start, end) {
            return DomEdits.limitOf(edit) - (value.length - (end - start));
        },

        // What is kept of typed text, one character after another (a
        // surrogate pair is one): each must pass the digits-only rule and
        // fit in the room left; a refused one does not stop the next.
        keptWhenTyped: function (edit, typed, room) {
            let kept = "";
            const numbersOnly = "digits" in edit.dataset;
            for (let i = 0; i < typed.length;) {
                const code = typed.charCodeAt(i);
                const units = code >= 0xD800 && code < 0xDC00 && i + 1 < typed.length ? 2 : 1;
                const character = typed.substr(i, units);
                i += units;
                const allowed = !numbersOnly || (units === 1 && code >= 48 && code <= 57);
                if (allowed && kept.length + units <= room)
                    kept += character;
            }
            return kept;
        },

        // A paste keeps the text up to its first line break, without
        // carriage returns, as much as fits, never ending inside a
        // surrogate pair. It is not filtered for digits.
        keptWhenPasted: function (pasted, room) {
            const line = pasted.split("\n")[0].replace(/\r/g, "");
            if (line.length <= room)
                return line;
            let length = Math.max(room, 0);
            const last = line.charCodeAt(length - 1);
            if (length > 0 && last >= 0xD800 && last < 0xDC00)
                length -= 1;
            return line.substring(0, length);
        },

        replaceSelection: function (edit, text) {
            const start = edit.selectionStart, end = edit.selectionEnd;
            edit.setRangeText(text, start, end, "end");
            edit.dispatchEvent(new Event("input", {bubbles: true}));
        },

        // A paste, by key or by the edit box's menu: the clipboard's text,
        // by the paste rules.
        onPaste: function (event) {
            const edit = event.target;
            event.preventDefault();
            if (edit.readOnly)
                return;
            const pasted = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
            DomEdits.replaceSelection(edit, DomEdits.keptWhenPasted(
                pasted, DomEdits.room(edit, edit.value, edit.selectionStart, edit.selectionEnd)));
        },

        onBeforeInput: function (event) {
            const edit = event.target;
            const type = event.inputType;
            const value = edit.value;
            const start = edit.selectionStart, end = edit.selectionEnd;
            if (type === "insertFromPaste" || type === "insertFromPasteAsQuotation") {
                event.preventDefault();
                const pasted = event.dataTransfer ? event.dataTransfer.getData("text/plain") : "";
                DomEdits.replaceSelection(
                    edit, DomEdits.keptWhenPasted(pasted, DomEdits.room(edit, value, start, end)));
                return;
            }
            if (type === "insertFromDrop") {
                event.preventDefault();
                return;
            }
            if (type === "insertText" || type === "insertReplacementText") {
                const typed = event.data !== null ? event.data
                          : (event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
                const kept = DomEdits.keptWhenTyped(edit, typed, DomEdits.room(edit, value, start, end));
                if (kept !== typed) {
                    event.preventDefault();
                    if (kept)
                        DomEdits.replaceSelection(edit, kept);
                }
            }
        },

        // An input method's composition cannot be refused while it goes on;
        // what it commits is put right at its end, by the rules of typed
        // text, against the box as the composition found it.
        onCompositionStart: function (event) {
            const edit = event.target;
            edit.qkBefore = {value: edit.value, start: edit.selectionStart, end: edit.selectionEnd};
        },

        onCompositionEnd: function (event) {
            const edit = event.target;
            const before = edit.qkBefore;
            edit.qkBefore = null;
            if (!before)
                return;
            const committed = event.data || "";
            const kept = DomEdits.keptWhenTyped(edit, committed,
                                              DomEdits.room(edit, before.value, before.start,
                                                            before.end));
            const expected = before.value.substring(0, before.start) + committed +
                           before.value.substring(before.end);
            if (kept === committed && edit.value === expected)
                return;
            edit.value = before.value.substring(0, before.start) + kept +
                         before.value.substring(before.end);
            const caret = before.start + kept.length;
            edit.setSelectionRange(caret, caret);
        },
    },

    qdom_set_limit__deps: ["$Dom"],
    qdom_set_limit: function (number, limit) {
        const element = Dom.elements.get(number);
        if (element)
            element.dataset.limit = limit;
    },
});
