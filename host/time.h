// The host's value types: Time (ticks), TimeRange (start, end) and ColorBuf (four bytes).
// They are plain values, copied freely; nothing here allocates or is owned.
// A Time made from seconds truncates toward zero; a new TimeRange is empty
// (start TIME_MAX_TICKS, end -TIME_MAX_TICKS); a new ColorBuf is (0, 0, 0, 255).
#pragma once

#include <cstdint>

inline constexpr int32_t TICKS_PER_SECOND = 135000;
inline constexpr int32_t TIME_MAX_TICKS = 2147483647;

class Time {
 public:
  constexpr Time() = default;
  // REQUIRES: seconds * TICKS_PER_SECOND fits a signed 32-bit count.
  explicit constexpr Time(double seconds)
      : ticks_(static_cast<int32_t>(seconds * static_cast<double>(TICKS_PER_SECOND))) {}
  static constexpr Time FromTicks(int32_t ticks) { Time t; t.ticks_ = ticks; return t; }
  static constexpr Time OneTick() { return FromTicks(1); }
  static constexpr Time Max() { return FromTicks(TIME_MAX_TICKS); }

  constexpr int32_t GetTicks() const { return ticks_; }
  constexpr Time operator-() const { return FromTicks(-ticks_); }
  friend constexpr bool operator==(Time, Time) = default;

 private:
  int32_t ticks_ = 0;
};

class TimeRange {
 public:
  constexpr TimeRange() = default;
  constexpr TimeRange(Time start, Time end) { Set(start, end); }
  constexpr void Set(Time start, Time end) { start_ = start; end_ = end; }
  constexpr Time GetStart() const { return start_; }
  constexpr Time GetEnd() const { return end_; }

 private:
  Time start_ = Time::Max();
  Time end_ = -Time::Max();
};

struct ColorBuf {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t fourth = 255;
  friend constexpr bool operator==(const ColorBuf&, const ColorBuf&) = default;
};
