#pragma once

#include <QByteArray>

namespace nv {

/// How the gateway turns a wire record into its body and an answer body into a record:
///   static QByteArray write(const T&);   // compact wire text, byte-stable (the chart cache keys on it)
///   static T read(const QByteArray&);    // throws on any broken reading rule
/// The wire codec provides it for every type of its catalogue. `read` runs on a worker thread.
template <class T> struct WireCodec;

} // namespace nv
