#pragma once

namespace engine {

// Something with sizes a layout group or a size fitter asks for. Negative values mean "no opinion". Among the
// elements on one object the highest layoutPriority with an opinion wins; ties take the largest value.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Bottom-up passes before sizes are read (layout groups sum their children here).
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

// A graphic whose content decides only its preferred size: no minimum, no share of spare room.
class ContentLayoutElement : public ILayoutElement {
 public:
  float minWidth() const override { return 0.0f; }
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }
};

// Something that places or sizes rectangles: top-down passes, horizontal first.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle (size fitters); runs before the controllers of its children on the object.
class ILayoutSelfController : public ILayoutController {};

}  // namespace engine
