#pragma once

#include <string>

// Where the order book lives and how its file is made. The book holds customers' names and
// addresses, so only its owner may read it.

// $XDG_DATA_HOME/<vendor short name>/<product short name>/orders.sqlite, with
// ~/.local/share for an unset or relative $XDG_DATA_HOME; empty when neither it nor $HOME
// is an absolute path. The product's short name keeps the path the same in both editions.
std::string DefaultBookPath();

// Makes the folders that lead to the book (mode 0700) and an empty book file (mode 0600)
// where none is. Returns why it cannot, empty when the file is there.
std::string PrepareBookFile(const std::string& path);
