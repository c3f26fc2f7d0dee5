# What the Qt program carries of others' work, for the copyright file: its
# Files paragraphs and the licences they name (copyright.in's placeholders).
set(QUANDREL_BUNDLED_FILES [=[Files: qtbase_zh_CN.qm
Copyright: 2017-2021 The Qt Company Ltd.
License: GPL-3 with Qt-1.0 exception
Comment: Qt's own texts in Simplified Chinese (a line edit's context menu,
 message-box buttons): Debian's /usr/share/qt6/translations/qtbase_zh_CN.qm
 from qt6-translations-l10n, built into usr/bin/Quandrel as a resource.
 Licence as given in /usr/share/doc/qt6-translations-l10n/copyright.]=])
set(QUANDREL_BUNDLED_LICENSES [=[License: GPL-3 with Qt-1.0 exception
 This program is free software: you can redistribute it and/or modify
 it under the terms of the GNU General Public License version 3 as
 published by the Free Software Foundation.
 .
 This program is distributed in the hope that it will be useful,
 but WITHOUT ANY WARRANTY; without even the implied warranty of
 MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
 GNU General Public License for more details.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in /usr/share/common-licenses/GPL-3.
 .
 The Qt Company GPL Exception 1.0
 Exception 1:
 .
 As a special exception you may create a larger work which contains the
 output of this application and distribute that work under terms of your
 choice, so long as the work is not otherwise derived from or based on
 this application and so long as the work does not in itself generate
 output that contains the output from this application in its original
 or modified form.
 .
 Exception 2:
 .
 As a special exception, you have permission to combine this application
 with Plugins licensed under the terms of your choice, to produce an
 executable, and to copy and distribute the resulting executable under
 the terms of your choice. However, the executable must be accompanied
 by a prominent notice offering all users of the executable the entire
 source code to this application, excluding the source code of the
 independent modules, but including any changes you have made to this
 application, under the terms of this license.]=])
