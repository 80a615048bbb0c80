// The example designs assemble at once: the header is accepted, their
// function tables pass the simulation, and the programming data is
// written.
#include <gtest/gtest.h>

#include <string>

#include "tests/assembler/korvex_run_support.h"

namespace korvex::testing {
namespace {

// Takes each example design down two paths: it is loaded in-process to compare the header's pin
// counts with the table, then given to the built program through its dialogue to check exit
// status, listing and hex records. A refused load ends the test before the header is read.
TEST(Examples, FunctionTablesPass) {
  struct Case {
    const char* file;
    int inputs;
    int outputs;
  };
  const Case cases[] = {
      {"decoder.kvr", 5, 8},
      {"adder.kvr", 8, 8},
      {"multiply_add.kvr", 12, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string design = ReadExample(c.file);

    Design loaded;
    ::platform::MemorySink console;
    ASSERT_TRUE(LoadDesignText(design, loaded, console)) << Escaped(console.bytes());
    EXPECT_EQ(loaded.header.inputCount, c.inputs);
    EXPECT_EQ(loaded.header.outputCount, c.outputs);

    const KorvexRun run = RunKorvex("DESIGN.KVR\nOUT.HEX\nS\nI\nQ\nN\n", {{"DESIGN.KVR", design}});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0);
    const std::string& out = run.files.at("OUT.HEX");
    EXPECT_NE(out.find(" \r\n\nPASS SIMULATION\r\n"), std::string::npos) << Escaped(out);
    EXPECT_EQ(out.find("ERROR"), std::string::npos);
    EXPECT_EQ(run.standardOutput.find("ERROR"), std::string::npos);
    EXPECT_NE(out.find(":00000001FF\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvex::testing
