/*
 * Registers one operation, under the exact spelling callers must use, that passes the canvas to
 * Show as hidden.
 */
#include "game/effects/CanvasDisabler.h"

#include "game/flow/SceneUi.h"

namespace trifront {

TRIFRONT_REGISTER(CanvasDisabler, Component) {
  type.Field("canvas", &CanvasDisabler::canvas);
  type.Operation("DisableCanvs", &CanvasDisabler::DisableCanvs);
}

void CanvasDisabler::DisableCanvs() { Show(canvas, false); }

}  // namespace trifront
