/*
 * Arranges children in a grid of equally sized cells. The two Calculate methods turn the child
 * count and the constraint into the space the grid asks for. SetLayoutHorizontal then gives
 * children their anchors and size, and SetLayoutVertical positions them on both axes through
 * SetCells. A Flexible grid derives its rows from the current width of the rectangle, so that
 * width must be settled before the vertical calculation.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. A divisor of 0
// or less returns a unchanged instead of dividing.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// Cells that fit along an axis of this length.
int CellsFitting(float length, float padding, float cell, float spacing) {
  if (cell + spacing <= 0.0f) return INT_MAX;
  // n cells have only n - 1 gaps, so one spacing is added before dividing. With length 320, no
  // padding, cell 100 and spacing 10 this is 330.001 / 110, giving 3; the 0.001 keeps rounding
  // error from losing the last cell.
  float n = std::floor((length - padding + spacing + 0.001f) / (cell + spacing));
  if (!(n >= 1.0f)) return 1;  // also for NaN
  return n >= 1e6f ? 1000000 : static_cast<int>(n);
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, constraintCount_);
  } else {
    // A Flexible grid prefers a roughly square shape: 10 children give ceil(3.16) = 4 columns,
    // while the minimum stays at one column.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float pad = static_cast<float>(padding_.horizontal());
  // The product counts a gap after each column, so the last one is subtracted: 4 columns of 100
  // with spacing 10 and no padding ask for 430.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int minRows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    float width = rectTransform()->rect().width;
    int columns = CellsFitting(width, static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    minRows = CeilDiv(count, columns);
  }
  float space = static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Cells are all one size; the sizes are set here, the positions in the vertical pass.
  for (RectTransform* child : rectChildren()) {
    Vector2 up{0.0f, 1.0f};
    // With both anchors on the upper left corner, sizeDelta is the cell size itself. Children that
    // already match are not written again.
    if (child->anchorMin() != up || child->anchorMax() != up || child->sizeDelta() != cellSize_)
      child->SetLayout(up, up, child->pivot(), child->anchoredPosition(), cellSize_);
  }
}

void GridLayoutGroup::SetLayoutVertical() { SetCells(); }

void GridLayoutGroup::SetCells() {
  const auto& kids = rectChildren();
  int count = static_cast<int>(kids.size());
  // Besides saving work, this keeps the std::clamp calls with count as upper bound valid, since
  // that bound must not be below 1.
  if (count == 0) return;
  Rect r = rectTransform()->rect();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = CellsFitting(r.width, static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    cellsY = CellsFitting(r.height, static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
  }
  // The corner's number holds two flags: the remainder by 2 means right, the quotient means lower.
  // LowerLeft = 2 gives cornerX 0 and cornerY 1.
  int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    perMainAxis = cellsX;
    // Only occupied cells count for alignment: 3 children in a grid 5 columns wide make a block of
    // 3 by 1, which is then aligned as a whole.
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }
  Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                   static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis_ == Axis::Horizontal) {
      // With 3 cells per row, child 4 lands at x = 1, y = 1; the vertical start axis swaps the
      // roles of quotient and remainder.
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the occupied columns, not the available ones: with actualX = 3, column 0
    // becomes column 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform* child = kids[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x, 1.0f);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y, 1.0f);
  }
}

MAW_COMPONENT(GridLayoutGroup) {
  using G = GridLayoutGroup;
  c.Base<LayoutGroup>()
      .Property("startCorner", &G::startCorner, &G::SetStartCorner)
      .Property("startAxis", &G::startAxis, &G::SetStartAxis)
      .Property("cellSize", &G::cellSize, &G::SetCellSize)
      .Property("spacing", &G::spacing, &G::SetSpacing)
      .Property("constraint", &G::constraint, &G::SetConstraint)
      .Property("constraintCount", &G::constraintCount, &G::SetConstraintCount);
}

}  // namespace engine
