# What the Windows program carries of others' work, for the copyright file:
# the runtime that the static link puts into Quandrel.exe (copyright.in's
# placeholders).
set(QUANDREL_BUNDLED_FILES [=[Files: libstdc++ libgcc libssp
Copyright: Free Software Foundation, Inc.
License: GPL-3+ with GCC-Runtime-Library-Exception-3.1
Comment: GCC's runtime libraries, linked into Quandrel.exe by Debian's
 g++-mingw-w64-x86-64-posix.

Files: mingw-w64-crt winpthreads
Copyright: 2009-2016 the mingw-w64 project
License: ZPL-2.1 and Expat
Comment: The mingw-w64 C runtime start-up code (ZPL-2.1, parts in the public
 domain) and its POSIX threads library winpthreads (Expat), linked into
 Quandrel.exe from Debian's mingw-w64-x86-64-dev. The full list of their
 authors is in that package's copyright file.]=])
set(QUANDREL_BUNDLED_LICENSES [=[License: GPL-3+ with GCC-Runtime-Library-Exception-3.1
 These libraries are free software; you can redistribute them and/or modify
 them under the terms of the GNU General Public License as published by the
 Free Software Foundation; either version 3, or (at your option) any later
 version. Under the GCC Runtime Library Exception, version 3.1, a program
 compiled with GCC may be distributed, with these libraries linked in, under
 terms of its own choice.

License: ZPL-2.1
 Redistribution and use in source and binary forms, with or without
 modification, are permitted provided that the following conditions
 are met:
 .
    1. Redistributions in source code must retain the accompanying
       copyright notice, this list of conditions, and the following
       disclaimer.
    2. Redistributions in binary form must reproduce the accompanying
       copyright notice, this list of conditions, and the following
       disclaimer in the documentation and/or other materials provided
       with the distribution.
    3. Names of the copyright holders must not be used to endorse or
       promote products derived from this software without prior
       written permission from the copyright holders.
    4. The right to distribute this software or to use it for any
       purpose does not give you the right to use Servicemarks (sm) or
       Trademarks (tm) of the copyright holders.  Use of them is
       covered by separate agreement with the copyright holders.
    5. If any files are modified, you must cause the modified files to
       carry prominent notices stating that you changed the files and
       the date of any change.
 .
 Disclaimer
 .
 THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS ``AS IS'' AND ANY
 EXPRESSED OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE
 IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR
 PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDERS BE
 LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR
 CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF
 SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR
 BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY,
 WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE
 OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE,
 EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.]=])
