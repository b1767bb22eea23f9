#include "app/application.h"

int main(int argc, char** argv) {
  return credora::app::RunApplication(argc, argv);
}
