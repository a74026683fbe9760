#include "command/pass_kinds.h"

namespace plyforge {

const char* PassSuffix(PassKind kind) {
  switch (kind) {
    case DIFFUSE_SHADING_PASS: return "_DiffuseShading";
    case SPECULARITY_PASS: return "_Specularity";
    case SHADOW_PASS: return "_Shadow";
    case DEPTH_OF_FIELD_PASS: return "_Dof";
    case USER_DEFINED_SHADING_PASS: return "_UserShading";
    default: return nullptr;
  }
}

}  // namespace plyforge
