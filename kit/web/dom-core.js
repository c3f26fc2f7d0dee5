// The core of the web layer's JavaScript part: the table of the page's
// windows and controls, the messages the listeners post into the kit's
// queue, and the loop's wait. The other dom-*.js files build on it, one
// concern each: dom-windows.js (windows, captions, controls, the dialog's
// keys), dom-menu.js (the system menu), dom-edits.js (edit boxes and input
// methods), dom-desktop.js (the page as the screen and the desktop). All
// are Emscripten JS libraries; kit/web/Dom.h declares what C++ calls.
//
// The browser runs events as they come, while the kit runs its message loop
// on the one wasm stack: so a listener never calls into a handler. It posts
// a message into the kit's queue (quandrel_post) and wakes the loop. What
// must happen at the very moment of the event, the listener asks of C++ at
// once and performs: a key's listener calls quandrel_dialog_key, which
// decides by the kit's rules, has the page move the focus, click a button
// or open the system menu, and answers whether the browser's own action
// (its help on F1, its own focus order) must be prevented; the edit boxes'
// listeners ask what a box keeps of what is typed, pasted or committed by
// an input method (kit/web/EditBoxes.cpp) and apply the answer.
//
// The names say which side a thing belongs to:
//   qdom_*      what C++ calls here (kit/web/Dom.h);
//   quandrel_*  what the page calls in C++ (exported from the wasm module);
//   Dom*        these libraries' objects, one a file (Dom, DomWindows, ...),
//               and DomContract, the numbers the build writes from the C++
//               headers (kit/web/tools/DomContractWriter.cpp);
//   qk-*, qk*   the kit's classes on the page's elements (kit.css) and its
//               properties on them (win.qkClient, ...), apart from the
//               page's and the browser's own.
// The code runs in strict mode: Emscripten copies each function's source
// into the loader, which the link makes strict (-sSTRICT_JS).

mergeInto(LibraryManager.library, {
    // The library's objects are written out as source: the map is made
    // when the page runs. The loader's address is known only while it runs:
    // it is the program's file, whose name is the program's name (the wasm
    // module is inside it).
    $Dom__deps: ["$DomContract"],
    $Dom__postset: "Dom.elements = new Map();" +
                   "Dom.loader = document.currentScript ? document.currentScript.src : '';" +
                   "Dom.screen = Dom.makeScreen();",
    $Dom: {
        loader: "",

        elements: null,      // window number -> element
        screen: null,        // the page's main landmark, which holds all the program shows
        scale: 1,            // the scale of every window and menu, below 1 on a small page
        wake: null,          // resumes the waiting loop

        text: function (pointer, length) {
            return UTF16ToString(pointer, length * 2);
        },

        post: function (number, message, wParam, lParam) {
            Module["_quandrel_post"](number, message, wParam >>> 0, lParam | 0);
            Dom.wakeLoop();
        },

        wakeLoop: function () {
            if (Dom.wake) {
                const wake = Dom.wake;
                Dom.wake = null;
                // Never from inside a call of the wasm code (a focus change
                // that code made): the loop resumes once the stack is empty.
                queueMicrotask(wake);
            }
        },

        command: function (number, id) {
            Dom.post(number, DomContract.WM_COMMAND, id & 0xFFFF, 0);
        },

        // The number of a window or control's element, 0 for any other.
        numberOf: function (element) {
            return element && element.dataset.number ? Number(element.dataset.number) : 0;
        },

        // The page's main landmark, which holds every window, menu and
        // button of the program, headed by the page's title for a screen
        // reader (a window's caption is its own heading).
        makeScreen: function () {
            const screen = Dom.make("main", "qk-screen", document.body);
            Dom.make("h1", "qk-screen-heading", screen).textContent = document.title;
            return screen;
        },

        // Scales a window or menu as every window of the program is
        // scaled (DomDesktop.fit), from its top-left corner.
        scaleToPage: function (element) {
            element.style.transformOrigin = "0 0";
            element.style.transform = Dom.scale < 1 ? "scale(" + Dom.scale + ")" : "";
        },

        make: function (tag, className, parent) {
            const element = document.createElement(tag);
            if (className)
                element.className = className;
            if (parent)
                parent.appendChild(element);
            return element;
        },
    },

    qdom_wait__deps: ["$Dom"],
    qdom_wait: function () {
        return Asyncify.handleSleep((wakeUp) => {
            Dom.wake = wakeUp;
        });
    },

    qdom_wake__deps: ["$Dom"],
    qdom_wake: function () {
        Dom.wakeLoop();
    },

    qdom_module_name__deps: ["$Dom"],
    qdom_module_name: function (buffer, units) {
        // The loader's file, as the page named it.
        const path = Dom.loader.replace(/[?#].*$/, "");
        const name = path.substring(path.lastIndexOf("/") + 1);
        return stringToUTF16(name, buffer, units * 2) / 2;
    },

    qdom_page_folder__deps: [],
    qdom_page_folder: function (buffer, units) {
        let folder = location.href.replace(/[?#].*$/, "");
        folder = folder.substring(0, folder.lastIndexOf("/") + 1);
        return stringToUTF16(folder, buffer, units * 2) / 2;
    },
});
