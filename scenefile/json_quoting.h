// The stand-in host's name for the one JSON string quoting rule, which lives in the dialog
// layer (base/json_quoting.h) so that the dialog script's messages quote texts the same
// way: PutJsonQuoted(text, put) and JsonQuotedText(text).
#pragma once

#include "base/json_quoting.h"

namespace minihost {

using ::JsonQuotedText;
using ::PutJsonQuoted;

}  // namespace minihost
