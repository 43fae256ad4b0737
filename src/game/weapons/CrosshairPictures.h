#pragma once
// The 3D crosshair's looks, drawn by code: a picture and an unlit, cut-out material of each
// name below, defined once before any content is checked.
//   "CrosshairDot"      a small round dot
//   "CrosshairCross"    a thin cross with an open centre
//   "CrosshairRing"     a ring round a dot
//   "CrosshairBrackets" four corner brackets

namespace trifront {

// Defines the pictures and materials (again if asked: the last definition wins).
void DefineCrosshairPictures();

}  // namespace trifront
