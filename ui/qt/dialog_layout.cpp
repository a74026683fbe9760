#include "ui/qt/dialog_layout.h"

#include <algorithm>
#include <numeric>

namespace {

// Distances a widened control keeps, at most, in dialog units (the desktop's spacing).
constexpr int kNeighbourGap = 4;
constexpr int kFrameInset = 4;
constexpr int kDialogMargin = 7;

// Edges in pixels, right and bottom exclusive.
struct Span {
  int left, top, right, bottom;
};

Span SpanOf(const QRect& place) {
  return Span{place.x(), place.y(), place.x() + place.width(), place.y() + place.height()};
}

bool SharesRows(const Span& a, const Span& b) { return a.top < b.bottom && b.top < a.bottom; }

bool Encloses(const Span& outer, const Span& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

// How far right control may reach, and the edge that sets it.
struct Room {
  int reach;
  int edge;
};

Room RoomOf(size_t index, const std::vector<Span>& spans, const std::vector<LayoutControl>& controls,
            int dialogWidth, DialogBaseUnits base) {
  const Span& self = spans[index];
  auto keep = [&](int distance, int units) {
    return std::clamp(distance, 0, HorizontalPixels(units, base));
  };
  Room room{dialogWidth - keep(dialogWidth - self.right, kDialogMargin), dialogWidth};
  for (size_t other = 0; other < spans.size(); ++other) {
    if (other == index) continue;
    const Span& next = spans[other];
    if (controls[other].frame && Encloses(next, self)) {
      int reach = next.right - keep(next.right - self.right, kFrameInset);
      if (reach < room.reach) room = Room{reach, next.right};
    } else if (SharesRows(self, next) && next.left >= self.right) {
      int reach = next.left - keep(next.left - self.right, kNeighbourGap);
      if (reach < room.reach) room = Room{reach, next.left};
    }
  }
  return room;
}

// Opens a column of width at edge: what starts at or right of it moves, what spans it grows.
void OpenColumn(int edge, int width, std::vector<Span>& spans, int& dialogWidth) {
  for (Span& span : spans) {
    if (span.left >= edge) {
      span.left += width;
      span.right += width;
    } else if (span.right >= edge) {
      span.right += width;
    }
  }
  dialogWidth += width;
}

}  // namespace

DialogLayout LayOutDialog(QSize size, const std::vector<LayoutControl>& controls,
                          DialogBaseUnits base) {
  std::vector<Span> spans;
  spans.reserve(controls.size());
  for (const LayoutControl& control : controls) spans.push_back(SpanOf(control.place));
  int dialogWidth = size.width();

  // Left to right: a column opened for one control only moves what lies right of it.
  std::vector<size_t> order(controls.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return spans[a].left != spans[b].left ? spans[a].left < spans[b].left : spans[a].top < spans[b].top;
  });
  for (size_t index : order) {
    Span& self = spans[index];
    int wanted = self.left + controls[index].neededWidth;
    if (wanted <= self.right) continue;
    Room room = RoomOf(index, spans, controls, dialogWidth, base);
    if (wanted > room.reach) OpenColumn(room.edge, wanted - room.reach, spans, dialogWidth);
    self.right = wanted;
  }

  DialogLayout layout{QSize(dialogWidth, size.height()), {}};
  layout.places.reserve(spans.size());
  for (const Span& span : spans) {
    layout.places.emplace_back(span.left, span.top, span.right - span.left, span.bottom - span.top);
  }
  return layout;
}
