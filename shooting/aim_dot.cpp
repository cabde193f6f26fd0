#include "shooting/aim_dot.h"

#include "game/key_texts.h"

namespace vorkadel {

namespace {

constexpr Extended START_SPAN = 480;
constexpr Extended START_OFFSET = -240;
constexpr Extended START_SPEED_SPAN = 10;
constexpr Single VELOCITY_CHANCE = 0.5f;

// The dot's image hangs 2 units left of its position.
constexpr std::int16_t SPRITE_OFFSET_X = -2;

}  // namespace

void putDot(Pc& pc, const StartUpValues& startUp, std::int16_t x, std::int16_t y) {
  pc.screen.putImageXor(static_cast<std::int16_t>(x + SPRITE_OFFSET_X), y, startUp.dotSprite);
}

namespace {

// Any key but ESC waiting from before is thrown away, SPACE included.
bool drainedWithoutEsc(Keyboard& keyboard) {
  for (;;) {
    const std::string key = keyboard.pollKey();
    if (key == ESC_KEY) return false;
    if (key.empty()) return true;
  }
}

void stepAimDot(Pc& pc, const StartUpValues& startUp, AimDot& dot) {
  pc.countingLoop.wait(startUp.delayCount);
  dot.prevDotX = dot.dotX;
  dot.prevDotY = dot.dotY;
  const AxisMotion y = movedAlongAxis({dot.dotY, dot.dotVY});
  const AxisMotion x = movedAlongAxis({dot.dotX, dot.dotVX});
  dot.dotX = x.position;
  dot.dotY = y.position;
  // The change works on the velocity the bounce may already have reversed.
  dot.dotVX = changedVelocity(x.velocity, pc.random.randomUnit());
  dot.dotVY = changedVelocity(y.velocity, pc.random.randomUnit());
  // Draw at the new place before erasing the old: by XOR the overlap comes out right.
  putDot(pc, startUp, dot.dotX, dot.dotY);
  putDot(pc, startUp, dot.prevDotX, dot.prevDotY);
}

}  // namespace

AxisMotion movedAlongAxis(AxisMotion axis) {
  const int position = axis.position + axis.velocity;
  if (position > AIM_WALL) {
    return {static_cast<std::int16_t>(2 * AIM_WALL - position),
            static_cast<std::int16_t>(-axis.velocity)};
  }
  if (position < -AIM_WALL) {
    return {static_cast<std::int16_t>(-2 * AIM_WALL - position),
            static_cast<std::int16_t>(-axis.velocity)};
  }
  return {static_cast<std::int16_t>(position), axis.velocity};
}

std::int16_t changedVelocity(std::int16_t velocity, Single random) {
  if (random > VELOCITY_CHANCE) {
    return velocity + 1 > AIM_MAX_SPEED ? AIM_MAX_SPEED : static_cast<std::int16_t>(velocity + 1);
  }
  return velocity - 1 < -AIM_MAX_SPEED ? static_cast<std::int16_t>(-AIM_MAX_SPEED)
                                       : static_cast<std::int16_t>(velocity - 1);
}

void startAimDot(Pc& pc, const StartUpValues& startUp, AimDot& dot) {
  RandomGenerator& random = pc.random;
  dot.dotX = toInt16(Extended{random.randomUnit()} * START_SPAN + START_OFFSET);
  dot.dotY = toInt16(Extended{random.randomUnit()} * START_SPAN + START_OFFSET);
  dot.dotVX = toInt16(Extended{random.randomUnit()} * START_SPEED_SPAN);
  dot.dotVY = toInt16(Extended{random.randomUnit()} * START_SPEED_SPAN);
  putDot(pc, startUp, dot.dotX, dot.dotY);
}

void runAimLoop(Pc& pc, const StartUpValues& startUp, AimDot& dot, Round& round) {
  if (!drainedWithoutEsc(pc.keyboard)) {
    round.shotNumber = ABORT_MARK;
    return;
  }
  for (;;) {
    stepAimDot(pc, startUp, dot);
    // One key per step: SPACE fires, ESC abandons, anything else is dropped.
    const std::string key = pc.keyboard.pollKey();
    if (key == SPACE_KEY) return;
    if (key == ESC_KEY) {
      round.shotNumber = ABORT_MARK;
      return;
    }
  }
}

}  // namespace vorkadel
