// The ids of dialog 2003, "User defined shading", and of its controls: the switch check
// boxes and the value control each one enables, the scope radio buttons and the list of
// affected objects. They must match the dialog template in the module's resources.
#pragma once

namespace plyforge::user_shading_id {

inline constexpr int kDialog = 2003;

inline constexpr int kDiffuseColorOn = 2005;
inline constexpr int kDiffuseColorButton = 2006;
inline constexpr int kAmbienceColorOn = 2007;
inline constexpr int kAmbienceColorButton = 2012;
inline constexpr int kAmbienceIntensityOn = 2008;
inline constexpr int kAmbienceIntensityEdit = 2013;
inline constexpr int kSpecularColorOn = 2009;
inline constexpr int kSpecularColorButton = 2014;
inline constexpr int kSpecularIntensityOn = 2010;
inline constexpr int kSpecularIntensityEdit = 2015;
inline constexpr int kSpecularSizeOn = 2021;
inline constexpr int kSpecularSizeEdit = 2022;
inline constexpr int kReflectionIntensityOn = 2011;
inline constexpr int kReflectionIntensityEdit = 2016;
inline constexpr int kDecalIntensityOn = 2018;
inline constexpr int kDecalIntensityEdit = 2019;
inline constexpr int kAllDecalTypes = 2020;

// Scope radio buttons: scope n is button kScopeAll + n.
inline constexpr int kScopeAll = 2000;
inline constexpr int kScopeModels = 2001;
inline constexpr int kScopeGroups = 2002;
inline constexpr int kScopeDecals = 2003;
inline constexpr int kScopeMaterials = 2004;

inline constexpr int kAffectedList = 2017;

}  // namespace plyforge::user_shading_id
