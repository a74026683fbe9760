/*
 * Maps each pass kind to a fixed suffix; the texts are string literals, so callers must not free
 * them.
 */
#include "command/pass_kinds.h"

namespace plyforge {

const char* PassSuffix(PassKind kind) {
  switch (kind) {
    case kDiffuseShadingPass: return "_DiffuseShading";
    case kSpecularityPass: return "_Specularity";
    case kShadowPass: return "_Shadow";
    case kDepthOfFieldPass: return "_Dof";
    case kUserDefinedShadingPass: return "_UserShading";
    default: return nullptr;
  }
}

}  // namespace plyforge
