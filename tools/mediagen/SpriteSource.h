#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "Output.h"

namespace mediagen {

// Draws every image of one sprite source (a "*.sprites.json" file):
//   {"fonts":  {"title": "/path/to/font.ttf"},              ("cjk", the default, is the system CJK font)
//    "colors": {"gold": "#FFC83D"},                        (used as "$gold"; "#RRGGBB@0.5" scales alpha)
//    "templates": {"coin": {"params": {"r": 40}, "layers": [...]}},
//    "images": [{"out": "Bundles/ui/Diamond.png", "size": [128, 128], "border": [l, b, r, t], "layers": [...],
//                "args": {...}, "each": [{...}, ...] | "@name",
//                "frames": 6, "vary": {"spin": [0, 360]}, "columns": 6, "gap": 2}],
//    "lists": {"name": [{...}, ...]}}                      (argument sets shared by several "each")
// Layers draw in order: "shape" is rect, circle, ellipse, polygon, star, ngon, line, arc, text, group or use
// (a template with "args"). Every layer takes "fill" and "stroke" paints ("#hex", {"linear": [...], "from",
// "to"} or {"radial": [...], "center", "r"}), "soft", "opacity", "mode" ("erase" cuts), and "offset",
// "rotate", "scale", "scaleXY", "pivot" (default: the picture centre) and "repeat": {"count", "rotate",
// "offset"} (copies k = 0.. turned and moved k times). Coordinates are pixels from the top-left corner.
// "{key}" in any text takes the entry's args (and, in sheets, "frame" and the "vary" values). An image with
// "frames" is a sheet of cells with an ".atlas.json" naming <stem>_<i>; one with "border" gets a one-sprite
// ".atlas.json" carrying its 9-slice border. Texts: "text", "font", "size", "pos", "anchor", "spacing",
// "maxWidth", "bold", "fill", "outline": {"width", "color"}, "shadow": {"offset", "color", "grow"}.
OutputList DrawSpriteSource(const nlohmann::json& source, const std::string& sourceName);

}  // namespace mediagen
