/*
 * Turns the text of an atlas into checked sprite definitions. ParseSpriteAtlas reads the top-level
 * default scale and passes it with each entry to ParseEntry, which uses Numbers for the
 * fixed-length arrays. Errors leave as std::runtime_error, and since nothing here catches them,
 * one bad entry fails the whole atlas.
 */
#include "engine/resources/SpriteAtlasFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

namespace engine {

namespace {
using nlohmann::json;

// Refuses any length other than N, so callers can index the result without a check of their own.
template <size_t N>
std::array<float, N> Numbers(const json& j, const char* field, const std::string& where) {
  if (!j.is_array() || j.size() != N)
    throw std::runtime_error(where + ": \"" + field + "\" must be an array of " + std::to_string(N) + " numbers");
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    if (!j[i].is_number()) throw std::runtime_error(where + ": \"" + field + "\" must hold numbers");
    out[i] = j[i].get<float>();
  }
  return out;
}

AtlasSpriteDef ParseEntry(const json& e, size_t index, float defaultPpu, int texW, int texH) {
  // Entries are counted from zero. Once the name is known it is added, so later messages read
  // like: sprite 2 'btn'.
  std::string where = "sprite " + std::to_string(index);
  if (!e.is_object()) throw std::runtime_error(where + " is not an object");
  // The order of the tests matters: operator[] on a const json object needs the key to exist, and
  // get on a value of another type would throw the library's own exception.
  if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
    throw std::runtime_error(where + ": \"name\" (text) is required");
  AtlasSpriteDef def;
  def.name = e["name"].get<std::string>();
  where += " '" + def.name + "'";
  if (!e.contains("rect")) throw std::runtime_error(where + ": \"rect\" is required");
  auto r = Numbers<4>(e["rect"], "rect", where);
  def.rect = Rect(r[0], r[1], r[2], r[3]);
  // A rectangle may touch the edge but not cross it: in a texture 256 wide, x 192 with width 64
  // ends at 256 and passes, while x 193 ends at 257 and fails. Empty rectangles are refused too.
  if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > texW || r[1] + r[3] > texH)
    throw std::runtime_error(where + ": rect lies outside the " + std::to_string(texW) + "x" + std::to_string(texH) +
                             " texture");
  // Without this field the definition keeps its default, the centre.
  if (e.contains("pivot")) {
    auto p = Numbers<2>(e["pivot"], "pivot", where);
    def.pivot = Vector2(p[0], p[1]);
  }
  if (e.contains("border")) {
    auto b = Numbers<4>(e["border"], "border", where);
    def.border = Vector4(b[0], b[1], b[2], b[3]);
  }
  // The atlas-wide value goes in first, and the entry's own value replaces it when present.
  def.pixelsPerUnit = defaultPpu;
  if (e.contains("pixelsPerUnit")) {
    if (!e["pixelsPerUnit"].is_number() || e["pixelsPerUnit"].get<float>() <= 0)
      throw std::runtime_error(where + ": \"pixelsPerUnit\" must be a positive number");
    def.pixelsPerUnit = e["pixelsPerUnit"].get<float>();
  }
  return def;
}
}  // namespace

std::vector<AtlasSpriteDef> ParseSpriteAtlas(const std::string& text, int texW, int texH) {
  // The false turns parse exceptions off; bad text gives a discarded value instead, which the next
  // line tests.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw std::runtime_error("atlas is not a JSON object");
  float ppu = 100.0f;
  if (root.contains("pixelsPerUnit")) {
    if (!root["pixelsPerUnit"].is_number() || root["pixelsPerUnit"].get<float>() <= 0)
      throw std::runtime_error("atlas \"pixelsPerUnit\" must be a positive number");
    ppu = root["pixelsPerUnit"].get<float>();
  }
  if (!root.contains("sprites") || !root["sprites"].is_array())
    throw std::runtime_error("atlas needs a \"sprites\" array");
  std::vector<AtlasSpriteDef> out;
  const json& sprites = root["sprites"];
  for (size_t i = 0; i < sprites.size(); ++i) out.push_back(ParseEntry(sprites[i], i, ppu, texW, texH));
  return out;
}

}  // namespace engine
