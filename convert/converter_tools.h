#pragma once
// The three carried files: written into the private tool folder at the start
// of a batch run where missing, deleted after it, and two of them deleted
// again when the window closes.
#include <cstdint>
#include <span>
#include <string>

namespace qv {

class GuardedProcedure;
struct Platform;

// Lets the window process its events; writes the bytes unless the path
// exists. Failures go to the caller.
void WriteResourceFile(Platform& platform, std::span<const uint8_t> bytes, const std::string& path);

// Lets the window process its events and deletes the file, with a forced
// second try (which also removes a read-only file). Never reports, never
// fails: a file that cannot be deleted stays.
void DeleteFileQuietly(Platform& platform, const std::string& path);

// The batch run's lines 110 to 120: for each tool, load its resource and
// write it where it is missing (the programs with their run bit set). An
// existing private file of that name is used unchanged.
void DeployConverterTools(Platform& platform, GuardedProcedure& procedure);

// The batch run's lines 174 to 178.
void RemoveConverterTools(Platform& platform, GuardedProcedure& procedure);

// Form_QueryUnload: deletes the document library and the DOC-to-EPUB tool
// (lines 100 and 102) and lets the window process its events twice. The close
// is never refused.
void RemoveConverterToolsAtClose(Platform& platform);

}  // namespace qv
