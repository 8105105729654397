#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Text;

// Gives the text on its object a drop shadow (one copy moved by effectDistance) or, with outline, an outline
// (four copies around it), so it reads on any background. With contrast the copies are black or white,
// whichever stands out from the text's own colour (effectColor's alpha stays). When it starts it makes child
// objects that draw the copies and then the text itself on top of them, and keeps them in step every frame
// (text, font, size, style, layout settings, colour and alpha); the text's own glyphs are then not drawn (its
// canvas alpha is 0), while its text, colour and rectangle stay what the game set. Not for a text that a
// button or toggle tints.
class TextShadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.6f};
  Vector2 effectDistance{3, -3};
  bool outline = false;
  bool contrast = false;

  // The colour of the copies for a text of the given colour.
  Color CopyColor(Color textColor) const;
  // The children drawing the effect copies, then the one drawing the text (empty before Start).
  const std::vector<Ref<Text>>& copies() const { return copies_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Make();
  void Sync();

  Ref<Text> source_;
  std::vector<Ref<Text>> copies_;
};

}  // namespace engine
