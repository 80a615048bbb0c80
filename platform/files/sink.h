// Sink: where korvex writes bytes. The console and the output file are
// both sinks; tests and the fuzzer use a sink that collects into memory.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Sink {
 public:
  virtual ~Sink() = default;
  // Writes the bytes exactly as given: no translation of line ends.
  virtual void Write(std::string_view bytes) = 0;
};

// A sink that collects everything written to it.
class MemorySink : public Sink {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

// A sink that drops everything written to it.
class NullSink : public Sink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace platform
