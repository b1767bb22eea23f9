// Choosing and preparing the data folder: the per-user folder a desktop start uses, and the
// check that a folder can hold the data files before anything is read from it.
#pragma once

#include <string>

namespace credora {

// "$XDG_DATA_HOME/credora", or "$HOME/.local/share/credora" when XDG_DATA_HOME is not set to an
// absolute path; empty when neither gives one.
std::string UserDataFolder();

// Makes the folder (and the folders above it) when missing and checks that files can be
// created in it. Empty when it is usable, otherwise why it is not.
std::string PrepareDataFolder(const std::string& path);

}  // namespace credora
