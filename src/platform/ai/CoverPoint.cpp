/*
 * Registers the cover marker's low flag, which CoverMap::Build copies into its spot.
 */
#include "platform/ai/CoverPoint.h"

namespace trifront {

TRIFRONT_REGISTER(CoverPoint, Component) { type.Field("low", &CoverPoint::low); }

}  // namespace trifront
