// The groups `plyhost run`'s options are shown in, by task, in the order the help and the
// man page show them.
#pragma once


namespace plyhost {

inline constexpr const char* kRunGroupPasses = "Passes and dialogs";
inline constexpr const char* kRunGroupUserPass = "User pass (dialog 2003)";
inline constexpr const char* kRunGroupOutputs = "Outputs";
inline constexpr const char* kRunGroupBatches = "Batches";
inline constexpr const char* kRunGroupReports = "Reports";
inline constexpr const char* kRunGroupFeedback = "Messages and the module";

}  // namespace plyhost
