// Small POSIX file helpers shared by the program's writers.
#pragma once

#include <string>

// Writes every byte or fails; a short write (a full disk) is a failure.
bool escreverTudo(int fd, const std::string& dados);
