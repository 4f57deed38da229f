#pragma once

#include "scene/formats.h"
#include "scene/union.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The steps every fuzz target shares: settings from options, a read of bytes
// held in memory, a write into a string. Nothing here opens a file.
namespace trevla::fuzz {

// The bytes libFuzzer hands a target, as text.
std::string_view textOf(const std::uint8_t* data, std::size_t size);

// Resets the settings to what these options (without the program name) set,
// and sends every message of the engine nowhere. False when an option was
// rejected.
bool useOptions(const std::vector<std::string>& options);

// The row of the input format table with this name; stops the process when
// there is none.
const InputFormat& inputFormat(std::string_view name);

// Reads the bytes with the format's reader into scene, as from standard
// input (no file name, so no reader looks for other files); true when the
// read succeeded.
bool readText(std::string_view text, const InputFormat& format, Union& scene);

// The scene written as SQZ records, as a run without -p or -p2 writes it.
std::string writeSqz(const Union& scene);

// Options picked by the bits of one byte, from the list in order: bit 0
// picks the first option, and so on.
std::vector<std::string> optionsFrom(std::uint8_t bits, const std::vector<std::string>& choices);

// Writes the scene as SQZ, as the settings ask (strips with -x), and
// requires that it reads back with plain settings, without an error, into as
// many objects, and that from there on SQZ1 written and read again keeps the
// same bytes. The first write is not compared: its points may differ only
// beyond the 12 digits written, which the read merges, and strips need not
// come back in the order they were built from. A scene with a coordinate
// that is not finite is not written by a run, so it is not checked.
void requireSqzReadsBack(const Union& scene);

// Writes the scene as -p text and then as -p2 text, texture coordinates
// included, and requires that each reads back as scene text without an
// error into at least one object. Checked for scenes of meshes only (the
// scene text reader takes patches with -b alone), and not when the scene has
// a coordinate that is not finite (no run writes it) or no triangle
// (nothing is written).
void requireSceneTextReadsBack(Union& scene);

// Reads the bytes (after the first, whose bits pick options from the list)
// with the format's reader and, when the read succeeds, requires that its
// SQZ and its scene text read back. The shared body of the file format
// targets.
void readAndWriteBack(const std::uint8_t* data, std::size_t size, std::string_view format,
                      const std::vector<std::string>& choices);

// The words of text, split at line breaks and NUL bytes; empty words dropped.
std::vector<std::string> wordsOf(std::string_view text);

// Stops the process with the failed property's name, which libFuzzer
// reports as a crash and keeps the input of.
void require(bool holds, const char* property);

} // namespace trevla::fuzz
