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

void putDot(Game& game, std::int16_t x, std::int16_t y) {
  game.pc.screen.putImageXor(static_cast<std::int16_t>(x + SPRITE_OFFSET_X), y,
                             game.vars.startUp.dotSprite);
}

namespace {

// Any key but ESC waiting from before is thrown away, SPACE included.
bool drainedWithoutEsc(Game& game) {
  for (;;) {
    const std::string key = game.pc.keyboard.pollKey();
    if (key == ESC_KEY) return false;
    if (key.empty()) return true;
  }
}

void stepAimDot(Game& game) {
  GameVariables& vars = game.vars;
  game.pc.countingLoop.wait(vars.startUp.delayCount);
  vars.aimDot.prevDotX = vars.aimDot.dotX;
  vars.aimDot.prevDotY = vars.aimDot.dotY;
  const AxisMotion y = movedAlongAxis({vars.aimDot.dotY, vars.aimDot.dotVY});
  const AxisMotion x = movedAlongAxis({vars.aimDot.dotX, vars.aimDot.dotVX});
  vars.aimDot.dotX = x.position;
  vars.aimDot.dotY = y.position;
  // The change works on the velocity the bounce may already have reversed.
  vars.aimDot.dotVX = changedVelocity(x.velocity, game.pc.random.randomUnit());
  vars.aimDot.dotVY = changedVelocity(y.velocity, game.pc.random.randomUnit());
  // Draw at the new place before erasing the old: by XOR the overlap comes out right.
  putDot(game, vars.aimDot.dotX, vars.aimDot.dotY);
  putDot(game, vars.aimDot.prevDotX, vars.aimDot.prevDotY);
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

void startAimDot(Game& game) {
  GameVariables& vars = game.vars;
  RandomGenerator& random = game.pc.random;
  vars.aimDot.dotX = toInt16(Extended{random.randomUnit()} * START_SPAN + START_OFFSET);
  vars.aimDot.dotY = toInt16(Extended{random.randomUnit()} * START_SPAN + START_OFFSET);
  vars.aimDot.dotVX = toInt16(Extended{random.randomUnit()} * START_SPEED_SPAN);
  vars.aimDot.dotVY = toInt16(Extended{random.randomUnit()} * START_SPEED_SPAN);
  putDot(game, vars.aimDot.dotX, vars.aimDot.dotY);
}

void runAimLoop(Game& game) {
  if (!drainedWithoutEsc(game)) {
    game.vars.round.shotNumber = ABORT_MARK;
    return;
  }
  for (;;) {
    stepAimDot(game);
    // One key per step: SPACE fires, ESC abandons, anything else is dropped.
    const std::string key = game.pc.keyboard.pollKey();
    if (key == SPACE_KEY) return;
    if (key == ESC_KEY) {
      game.vars.round.shotNumber = ABORT_MARK;
      return;
    }
  }
}

}  // namespace vorkadel
