# Writes the maskable form of the icon (cmake -P, with SOURCE and OUTPUT):
# the same artwork, its face filling the whole square and the rest scaled
# down to 72 % about the centre, so that the plates and the arrows stay
# inside the circle of 80 % of the size that every mask keeps. A home screen
# that cuts the icon into a disc or a rounded square then shows no border
# of another colour.
file(READ ${SOURCE} svg)
set(face_pattern "<rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"44\" fill=\"url\\(#face\\)\"/>")
string(REGEX MATCH "${face_pattern}" face "${svg}")
if(NOT face)
  message(FATAL_ERROR "${SOURCE}: no 240 px face filled with #face, which the maskable icon replaces")
endif()
string(REPLACE "${face}"
       "<rect width=\"256\" height=\"256\" fill=\"url(#face)\"/>\n  <g transform=\"translate(128 128) scale(0.72) translate(-128 -128)\">"
       svg "${svg}")
string(REPLACE "</svg>" "  </g>\n</svg>" svg "${svg}")
file(WRITE ${OUTPUT} "${svg}")
