// Put before the loader once Emscripten has optimised it: the loader's code,
// the dom-*.js libraries' included, runs in strict mode. The link asks for
// strict code (-sSTRICT_JS), but Emscripten's minifier drops the directive
// that it writes at the start.
"use strict";
