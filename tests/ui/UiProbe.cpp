/*
 * Registers the probe's journaling methods as named operations, so that event bindings can refer
 * to them by the strings given to Bind.
 */
#include "ui/UiProbe.h"

namespace trifront::testing {

TRIFRONT_REGISTER(UiProbe, Component) {
  type.Operation("Clicked", &UiProbe::Clicked);
  type.Operation("Pressed", &UiProbe::Pressed);
  type.Operation("Released", &UiProbe::Released);
  type.Operation("Flag", &UiProbe::Flag);
  type.Operation("Amount", &UiProbe::Amount);
  type.Operation("Words", &UiProbe::Words);
}

}  // namespace trifront::testing
