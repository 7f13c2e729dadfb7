#pragma once

// What the fuzz targets share.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace quill::fuzz {

QByteArray octets(const std::uint8_t *data, std::size_t size);

// Two files from one input: the bytes before the first NUL and those after it
// (empty when there is none).
std::pair<QByteArray, QByteArray> coupe(const QByteArray &entree);

// Stops the run with a message: libFuzzer records the input as a finding.
[[noreturn]] void echec(const char *raison);

}  // namespace quill::fuzz
