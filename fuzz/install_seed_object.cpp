// The seed of the installation-record target: a small object file that holds
// the record's section as the program file does.
#include <cstdint>

__attribute__((section(".velmak_install"), used)) volatile uint8_t install_seed_record[66] = {};
