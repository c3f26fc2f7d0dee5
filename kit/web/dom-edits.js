// The page's edit boxes and input methods (an Emscripten JS library, on
// dom-core.js): the box itself, and what it keeps of what is typed, pasted
// or committed by an input method. The kit's rules decide that
// (digits-only, the limit, the first line of a paste, surrogate pairs kept
// whole: kit/EditInput.h), called at the moment of the event through the
// functions of kit/web/EditBoxes.cpp, as the browser applies the text at
// once; the listeners here hand the text over and apply the answer.

mergeInto(LibraryManager.library, {
    $DomEdits__deps: ["$Dom", "$DomContract"],
    $DomEdits: {
        // An edit box, window `number`, with the flags of qdom_add_control.
        create: function (parent, number, flags) {
            const control = Dom.make("input", "qk-edit", parent);
            control.type = "text";
            control.spellcheck = false;
            control.autocomplete = "off";
            control.setAttribute("autocorrect", "off");
            // A phone's keyboard to match: the number pad for a digits-only
            // box; capitals elsewhere, as the program's other boxes hold
            // base-36 digits (lower case is still the user's to type).
            if (flags & DomContract.kDigitsOnly)
                control.inputMode = "numeric";
            control.setAttribute("autocapitalize",
                                 flags & DomContract.kDigitsOnly ? "off" : "characters");
            if (flags & DomContract.kRightAligned)
                control.classList.add("qk-right");
            if (flags & DomContract.kReadOnly)
                control.readOnly = true;
            if (!(flags & DomContract.kBorder))
                control.classList.add("qk-frameless");
            control.addEventListener("paste", (event) => { DomEdits.onPaste(event, number); });
            control.addEventListener("beforeinput",
                                     (event) => { DomEdits.onBeforeInput(event, number); });
            control.addEventListener("compositionstart", DomEdits.onCompositionStart);
            control.addEventListener("compositionend",
                                     (event) => { DomEdits.onCompositionEnd(event, number); });
            control.addEventListener("drop", (event) => { event.preventDefault(); });
            return control;
        },

        // The caret before the first character, the text scrolled to show
        // it.
        showFromStart: function (element) {
            element.setSelectionRange(0, 0);
            element.scrollLeft = 0;
        },

        // What box `number` keeps of `text` brought in over the selection
        // [start, end) of its `value`; `begin` is the kit's start for typed
        // or pasted text. The text goes over in pieces of the size the kit
        // gives, and stops where the kit needs no more of it: a paste of the
        // whole clipboard is never copied whole into the wasm heap.
        kept: function (begin, number, text, value, start, end) {
            const pieceUnits = begin(number, value.length, start, end);
            if (!pieceUnits)
                return text; // no box of the kit's: the browser's own way
            const piece = Module["_quandrel_edit_piece"]() >> 1;
            const keptAt = Module["_quandrel_edit_kept"]() >> 1;
            let kept = "";
            let at = 0;
            do {
                const units = Math.min(pieceUnits, text.length - at);
                for (let i = 0; i < units; ++i)
                    HEAPU16[piece + i] = text.charCodeAt(at + i);
                at += units;
                const count = Module["_quandrel_edit_read"](units, at === text.length ? 1 : 0);
                // Unit by unit, so that a lone surrogate stays what it is.
                kept += String.fromCharCode.apply(null, HEAPU16.subarray(keptAt, keptAt + count));
            } while (at < text.length && !Module["_quandrel_edit_done"]());
            return kept;
        },

        keptWhenTyped: function (number, typed, value, start, end) {
            return DomEdits.kept(Module["_quandrel_edit_begin_typed"], number, typed, value, start,
                                 end);
        },

        keptWhenPasted: function (number, pasted, value, start, end) {
            return DomEdits.kept(Module["_quandrel_edit_begin_pasted"], number, pasted, value,
                                 start, end);
        },

        inserting: false, // the box's own insertion is under way

        // Puts `text` in place of the selection as the browser's own typing
        // does, so that its undo and redo record it (setRangeText is not
        // recorded); where the browser cannot, without undo.
        replaceSelection: function (edit, text) {
            if (!text && edit.selectionStart === edit.selectionEnd)
                return;
            DomEdits.inserting = true;
            let inserted = false;
            try {
                inserted = document.activeElement === edit &&
                           document.execCommand(text ? "insertText" : "delete", false, text);
            } finally {
                DomEdits.inserting = false;
            }
            if (!inserted) {
                edit.setRangeText(text, edit.selectionStart, edit.selectionEnd, "end");
                edit.dispatchEvent(new Event("input", {bubbles: true}));
            }
        },

        paste: function (edit, number, pasted) {
            DomEdits.replaceSelection(edit, DomEdits.keptWhenPasted(
                number, pasted, edit.value, edit.selectionStart, edit.selectionEnd));
        },

        // A paste, by key or by the edit box's menu: the clipboard's text,
        // as the box keeps it.
        onPaste: function (event, number) {
            const edit = event.target;
            event.preventDefault();
            if (edit.readOnly)
                return;
            DomEdits.paste(edit, number,
                           event.clipboardData ? event.clipboardData.getData("text/plain") : "");
        },

        onBeforeInput: function (event, number) {
            if (DomEdits.inserting)
                return; // what the rules kept, going in
            const edit = event.target;
            const type = event.inputType;
            // A composition that began with no compositionstart (WebKit's
            // automation commits so) is checked against the box as its
            // first text finds it.
            if ((type === "insertCompositionText" || type === "insertFromComposition") &&
                !edit.qkBefore) {
                DomEdits.onCompositionStart(event);
                return;
            }
            if (type === "insertFromPaste" || type === "insertFromPasteAsQuotation") {
                event.preventDefault();
                DomEdits.paste(edit, number,
                               event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
                return;
            }
            if (type === "insertFromDrop") {
                event.preventDefault();
                return;
            }
            if (type === "insertText" || type === "insertReplacementText") {
                const typed = event.data !== null ? event.data
                          : (event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
                const kept = DomEdits.keptWhenTyped(number, typed, edit.value, edit.selectionStart,
                                                    edit.selectionEnd);
                if (kept !== typed) {
                    event.preventDefault();
                    if (kept)
                        DomEdits.replaceSelection(edit, kept);
                }
            }
        },

        // An input method's composition cannot be refused while it goes on;
        // what it commits is put right at its end, as typed text, against the
        // box as the composition found it.
        onCompositionStart: function (event) {
            const edit = event.target;
            edit.qkBefore = {value: edit.value, start: edit.selectionStart, end: edit.selectionEnd};
        },

        onCompositionEnd: function (event, number) {
            const edit = event.target;
            const before = edit.qkBefore;
            edit.qkBefore = null;
            if (!before)
                return;
            const committed = event.data || "";
            const kept = DomEdits.keptWhenTyped(number, committed, before.value, before.start,
                                                before.end);
            const expected = before.value.substring(0, before.start) + committed +
                             before.value.substring(before.end);
            if (kept === committed && edit.value === expected)
                return;
            // Put right by setting the value, not as an edit that the
            // browser's undo records: undoing that would bring back what
            // the rules refused.
            edit.value = before.value.substring(0, before.start) + kept +
                         before.value.substring(before.end);
            const caret = before.start + kept.length;
            edit.setSelectionRange(caret, caret);
        },
    },
});
