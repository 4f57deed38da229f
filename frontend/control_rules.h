#pragma once

#include <array>
#include <span>
#include <string_view>

namespace didodadud {

// The items of the "Input is a" group, in the order shown.
enum class InputKind { TriangleMeshes = 0, BicubicPatches = 1, Sqz = 2 };

// The items of the "Output is a" group, in the order shown.
enum class OutputKind { Sqz = 0, PovRay = 1, Mesh2 = 2 };

// The filters of both file dialogs, numbered from 1 in the order of
// fileFilters, as a dialog's filter index counts them.
enum class FileFilter { PovRay = 1, Sqz = 2, All = 3, Mesh = 4 };

// "(*)" and not "(*.*)" for all files: names without an extension are common
// here, and "*.*" would hide them.
inline constexpr std::array<std::string_view, 4> fileFilters{"POV-Ray Files (*.pov *.inc)", "SQZ Files (*.sqz)",
                                                             "All Files (*)",
                                                             "Mesh files (*.obj *.stl *.ply *.off *.gltf *.glb)"};

// The input dialog lists every filter; the output dialog all but the mesh
// files, which trevla reads but never writes.
inline constexpr std::span<const std::string_view> inputDialogFilters{fileFilters};
inline constexpr std::span<const std::string_view> outputDialogFilters{fileFilters.data(), 3};

// The filter the input dialog opens with: SQZ files for SQZ input.
FileFilter inputDialogFilter(InputKind kind);

// The filter the output dialog opens with: SQZ files for SQZ output, POV-Ray
// files for the two scene-text outputs.
FileFilter outputDialogFilter(OutputKind kind);

// Extra compression is a way of writing SQZ; the box is live only then.
bool extraCompressionEnabled(OutputKind kind);

// Smoothing gives flat triangles vertex normals; patches have none, so the
// box is live for meshes and SQZ input only.
bool smoothEnabled(InputKind kind);

// Go needs both file names.
bool goEnabled(std::string_view inputName, std::string_view outputName);

} // namespace didodadud
