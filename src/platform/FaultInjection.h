#pragma once

namespace ostrel {

// The file-system operations a test can make fail.
// Rename moves an item to its place; Create is the exclusive creation of
// a temporary file, Sync the flush of a file or folder to the disk, and
// Publish the rename of a complete temporary file to its final name (over
// what is there, or beside it).
enum class FaultOp {
  Write = 0,
  Rename = 10,
  Unlink = 20,
  Mkdir = 30,
  Create = 40,
  Sync = 50,
  Publish = 60,
  // Permission bits given to a copy (some file systems refuse them).
  Chmod = 70
};

// A seam for tests: the file-system layer asks it before each operation
// above, and a test arms it to fail the n-th such call with an error of its
// choice. Unarmed, every check answers 0 at the cost of one branch.
// Single-threaded, as the program is.
class FaultInjection {
 public:
  // From now on the n-th call (counting from 1) of op fails with error.
  static void FailNth(FaultOp op, int n, int error);
  // From now on every call of op fails with error.
  static void FailEvery(FaultOp op, int error);
  // Disarms every operation and sets the counts to zero.
  static void Reset();
  // The calls of op seen since the last reset.
  static int Count(FaultOp op);
  // The error the current call of op must fail with, else 0.
  static int Check(FaultOp op);
};

}  // namespace ostrel
