// Object templates from any text, fields decoded through the component registry (every engine and game
// component): built and taken down again without running game code, or TemplateError.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"

MAW_FUZZ_TARGET(template) {
  maw::fuzz::QuietEngine();
  try {
    auto t = engine::Template::Parse(maw::fuzz::Text(data, size), "Fuzz/fuzz.prefab.json");
    t->Validate();
  } catch (const engine::TemplateError&) {
  }
}
