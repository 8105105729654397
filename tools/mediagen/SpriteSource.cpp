/*
 * Turns the JSON description of pictures into PNG files and the atlas files that go with them. An
 * image entry is first multiplied by its "each" list, then has its arguments filled in, and is
 * then drawn as a single picture or as a sheet of frames. Both kinds draw their cells through the
 * same helper and encode with the source's colour levels. Sheets run a second substitution per
 * frame, which relies on the first one leaving unknown placeholders in place.
 */
#include "SpriteSource.h"

#include <cmath>

#include "Layers.h"
#include "Params.h"
#include "Png.h"

namespace mediagen {

using nlohmann::json;

namespace {
std::string Stem(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Keeps what lies between the last slash and the last dot: "a/b/Coin.png" gives "Coin".
  return name.substr(0, name.rfind('.'));
}

// Cuts off four characters unseen, which holds because DrawEntry has already insisted on a ".png"
// ending.
std::string AtlasPath(const std::string& pngPath) { return pngPath.substr(0, pngPath.size() - 4) + ".atlas.json"; }

int IntOf(const json& j, size_t i, const std::string& where, const char* what) {
  if (!j.is_array() || j.size() <= i || !j[i].is_number())
    throw MediagenError(where + ": bad \"" + std::string(what) + "\"");
  // Fractions are cut off, not rounded: 12.9 becomes 12.
  return static_cast<int>(j[i].get<double>());
}

// One picture (a single image or one cell of a sheet).
Raster DrawCell(const SpriteContext& ctx, const json& entry, int w, int h, const std::string& where) {
  // A fresh raster starts fully clear, so nothing carries over from one cell to the next.
  Raster r(w, h);
  LayerPainter painter(ctx, r, {w / 2.0, h / 2.0});
  painter.Draw(entry.value("layers", json::array()), Affine{}, where);
  return r;
}

// Atlas rectangles count from the bottom-left corner of the texture.
json AtlasRect(int x, int yTop, int w, int h, int texH) { return json::array({x, texH - yTop - h, w, h}); }

void DrawSingle(const SpriteContext& ctx, const json& e, const std::string& out, int w, int h, const std::string& where,
                OutputList& files) {
  Raster r = DrawCell(ctx, e, w, h, where);
  files.push_back({out, EncodePng(r.ToRgba8(ctx.levels), w, h)});
  // A single image gets an atlas file only when it has a border; its one sprite then covers the
  // whole texture.
  if (e.contains("border")) {
    const json& b = e["border"];
    json border = json::array({IntOf(b, 0, where, "border"), IntOf(b, 1, where, "border"), IntOf(b, 2, where, "border"),
                               IntOf(b, 3, where, "border")});
    json atlas = {
        {"sprites", json::array({{{"name", Stem(out)}, {"rect", json::array({0, 0, w, h})}, {"border", border}}})}};
    files.push_back({AtlasPath(out), atlas.dump(2) + "\n"});
  }
}

// Frame i of n takes each "vary" value at i / n of its way, so a looping sheet never repeats its first frame.
void DrawSheet(const SpriteContext& ctx, const json& e, const std::string& out, int w, int h, const std::string& where,
               OutputList& files) {
  int frames = static_cast<int>(Number(e, "frames", 1, where));
  // By default all frames stand in one row.
  int columns = static_cast<int>(Number(e, "columns", frames, where));
  int gap = static_cast<int>(Number(e, "gap", 2, where));
  if (frames < 1 || columns < 1) throw MediagenError(where + ": \"frames\" and \"columns\" must be positive");
  // Rounds up so that a partly filled last row gets its space: 7 frames in 4 columns need (7 + 3)
  // / 4 = 2 rows.
  int rows = (frames + columns - 1) / columns;
  // Gaps lie between cells and not around the sheet: 4 columns of 32 pixels with gap 2 are 134
  // wide.
  int sheetW = columns * w + (columns - 1) * gap, sheetH = rows * h + (rows - 1) * gap;
  Raster sheet(sheetW, sheetH);
  json sprites = json::array();
  std::string stem = Stem(out);
  for (int i = 0; i < frames; ++i) {
    json frameArgs = {{"frame", i}};
    if (e.contains("vary"))
      for (auto& [key, range] : e["vary"].items()) {
        if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number())
          throw MediagenError(where + ": \"vary\" values are [from, to] numbers");
        double a = range[0].get<double>(), b = range[1].get<double>();
        // Dividing by frames and not by frames - 1 stops one step short of the end value: 0 to 360
        // over 4 frames gives 0, 90, 180 and 270.
        frameArgs[key] = a + (b - a) * i / frames;
      }
    // Fills the "vary" and "frame" placeholders that DrawEntry left standing. An argument of the
    // same name would already have replaced them there.
    json cell = Substitute(e, frameArgs);
    // Frames run left to right, then down, with cy counted from the top as Blit expects.
    int cx = (i % columns) * (w + gap), cy = (i / columns) * (h + gap);
    sheet.Blit(DrawCell(ctx, cell, w, h, where + " frame " + std::to_string(i)), cx, cy);
    // The atlas rectangle is flipped to count from the bottom: in a sheet 66 high, a 32 high cell
    // at cy = 0 is recorded at y = 34.
    sprites.push_back({{"name", stem + "_" + std::to_string(i)}, {"rect", AtlasRect(cx, cy, w, h, sheetH)}});
  }
  files.push_back({out, EncodePng(sheet.ToRgba8(ctx.levels), sheetW, sheetH)});
  files.push_back({AtlasPath(out), json({{"sprites", sprites}}).dump(2) + "\n"});
}

void DrawEntry(const SpriteContext& ctx, const json& raw, const json& args, const std::string& sourceName,
               OutputList& files) {
  // Arguments are filled in before any field is read, so "out" and "size" may hold placeholders
  // and each argument set can write its own file.
  json e = Substitute(raw, args);
  std::string out = Text(e, "out", "", sourceName);
  std::string where = sourceName + ": image '" + out + "'";
  if (out.size() < 5 || out.substr(out.size() - 4) != ".png")
    throw MediagenError(where + ": \"out\" must name a .png file");
  if (out.find("..") != std::string::npos || out[0] == '/')
    throw MediagenError(where + ": \"out\" must stay inside the output folder");
  // A missing "size" becomes null, which IntOf rejects with the same message as a malformed one.
  int w = IntOf(e.value("size", json()), 0, where, "size"), h = IntOf(e.value("size", json()), 1, where, "size");
  if (w < 1 || h < 1 || w > 4096 || h > 4096) throw MediagenError(where + ": \"size\" must be 1..4096 pixels");
  // The mere presence of "frames" makes a sheet, even with a value of 1.
  if (e.contains("frames"))
    DrawSheet(ctx, e, out, w, h, where, files);
  else
    DrawSingle(ctx, e, out, w, h, where, files);
}
// "each" is a list of argument sets, or "@name" for the list of that name in the source's "lists".
const json& EachList(const json& source, const json& each, const std::string& sourceName) {
  if (each.is_string()) {
    std::string name = each.get<std::string>();
    const json lists = source.value("lists", json::object());
    if (name.empty() || name[0] != '@' || !lists.contains(name.substr(1)))
      throw MediagenError(sourceName + ": \"each\": no list '" + name + "' in \"lists\"");
    // Returns a reference into source itself, because the local copy of the lists ends with this
    // function. The source must therefore outlive the result.
    return source["lists"][name.substr(1)];
  }
  if (!each.is_array()) throw MediagenError(sourceName + ": \"each\" must be a list or \"@name\"");
  return each;
}
}  // namespace

OutputList DrawSpriteSource(const json& source, const std::string& sourceName) {
  if (!source.is_object()) throw MediagenError(sourceName + ": a sprite source must be a JSON object");
  SpriteContext ctx;
  // "cjk" is the system CJK font unless the source names another file for it.
  ctx.fonts =
      WithDefaults(source.value("fonts", json::object()), {{"cjk", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}});
  ctx.colors = source.value("colors", json::object());
  ctx.templates = source.value("templates", json::object());
  ctx.levels = static_cast<int>(Number(source, "colorLevels", 256, sourceName));
  OutputList files;
  for (const json& entry : source.value("images", json::array())) {
    // The entry's "args" serve as defaults: a set from "each" keeps its own values and takes only
    // the missing ones from here.
    json base = entry.value("args", json::object());
    json stripped = entry;
    // Both keys have done their work at this point and are dropped, so the substitution does not
    // walk through the argument lists.
    stripped.erase("each");
    stripped.erase("args");
    if (entry.contains("each")) {
      for (const json& one : EachList(source, entry["each"], sourceName))
        DrawEntry(ctx, stripped, WithDefaults(one, base), sourceName, files);
    } else {
      DrawEntry(ctx, stripped, base, sourceName, files);
    }
  }
  return files;
}

}  // namespace mediagen
