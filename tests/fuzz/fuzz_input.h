#pragma once

#include "scene/object.h"
#include "scene/union.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The steps every fuzz target shares: settings from options, a read of text
// held in memory, a write into a string. Nothing here opens a file.
namespace trevla::fuzz {

// The bytes libFuzzer hands a target, as text.
std::string_view textOf(const std::uint8_t* data, std::size_t size);

// Resets the settings to what these options (without the program name) set,
// and sends every message of the engine nowhere. False when an option was
// rejected.
bool useOptions(const std::vector<std::string>& options);

// Reads text in the given form into scene; true when the read succeeded.
bool readText(std::string_view text, Format form, Union& scene);

// The scene written in the given form, as a run writes it.
std::string writeText(Union& scene, Format form);

// Options picked by the bits of one byte, from the list in order: bit 0
// picks the first option, and so on.
std::vector<std::string> optionsFrom(std::uint8_t bits, const std::vector<std::string>& choices);

// Writes the scene as SQZ, as the settings ask (strips with -x), and
// requires that it reads back with plain settings into as many objects, and
// that from there on SQZ1 written and read again keeps the same bytes. The
// first write is not compared: its points may differ only beyond the 12
// digits written, which the read merges, and strips need not come back in
// the order they were built from.
void requireSqzReadsBack(Union& scene);

// The words of text, split at line breaks and NUL bytes; empty words dropped.
std::vector<std::string> wordsOf(std::string_view text);

// Stops the process with the failed property's name, which libFuzzer
// reports as a crash and keeps the input of.
void require(bool holds, const char* property);

} // namespace trevla::fuzz
