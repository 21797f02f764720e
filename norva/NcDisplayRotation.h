#pragma once

struct AVStream;

namespace nc {
// Clockwise degrees, in quarter turns, that a stream's display matrix turns its stored pictures by
// (0 without one): what a player and a conversion turn the picture by to show it upright.
int displayRotation(const AVStream* stream);
} // namespace nc
