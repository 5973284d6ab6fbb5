#pragma once

namespace pantrino {

// Opens /dev/null on standard input, output and error where they are closed. Otherwise the next file the
// program opens, the display's connection among them, takes their number and receives what is meant for
// them. Called first thing in main.
void openMissingStandardDescriptors();

} // namespace pantrino
