// The main of every test program. It takes the user's locale from the environment first, as
// the application object does at start, so that every test sees the C library as the program
// sees it on that machine (run the tests with LC_ALL=de_DE.UTF-8 to try a decimal comma).
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
