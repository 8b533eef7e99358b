// A large PowerShell history read and counted at once in parts, each on a
// thread of its own, cut only where no command continues.
#ifndef CMDLENS_SOURCE_POWERSHELL_READ_H
#define CMDLENS_SOURCE_POWERSHELL_READ_H

#include <string>

class RecordTally;

// The outcome of powershell_read_parts.
enum class PartsRead { kRead, kNotTaken, kUtf16, kChanged };

// Counts the PowerShell history `path` into `tally` when it is a regular
// file of more than `min_bytes` bytes that threads can read at any offset
// (kNotTaken otherwise: nothing read); `bytes` gets its length. The counts
// are those of powershell_commands over the whole file.
PartsRead powershell_read_parts(const std::string& path, RecordTally& tally, long long& bytes,
                                long long min_bytes = 4 << 20);

#endif
