// What a battle's course rests on besides its data: how this build computes. Replays carry it,
// so a build that computes otherwise refuses a replay instead of playing it differently.
#pragma once

#include <string>

namespace host {

// This build's number model, as measured when running (IEEE 754 types, evaluation at each
// type's own precision, byte order, gradual underflow, multiply and add rounded apart), and a
// hash of the portable functions' bits over a fixed table of arguments:
// "ieee754 eval0 le subnormals unfused functions 0123456789abcdef". Builds with the same text
// play a replay alike.
const std::string& ArithmeticFingerprint();

}  // namespace host
