// A help file for screen tests: page p reads "PAGE pp" on the first row of the
// help window, and every page is the last of its topic.
#pragma once

#include <string>

#include "support/fake_host.h"

std::string numbered_help_file();
// Writes it as VELMAK.HLP into a directory of the drive and takes its index
// as interactive start-up reads it.
void install_numbered_help(const TempDrive& drive, const std::string& relative_dir);
// The label of the help page on screen, or what stands in its place.
std::string shown_help_label();
