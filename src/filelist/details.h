// The detail texts of an entry: dates, times, attribute letters, short size.
#pragma once

#include <cstdint>
#include <string>

#include "filelist/entries.h"

namespace koz {

// Fields of the DOS packed date and time.
inline unsigned date_day(uint16_t date) { return date & 0x1Fu; }
inline unsigned date_month(uint16_t date) { return (date >> 5) & 0x0Fu; }
inline unsigned date_year(uint16_t date) { return 1980u + (date >> 9); }
inline unsigned time_hours(uint16_t time) { return time >> 11; }
inline unsigned time_minutes(uint16_t time) { return (time >> 5) & 0x3Fu; }
inline unsigned time_seconds(uint16_t time) { return (time & 0x1Fu) * 2u; }

// Each returns its text for any packed value (fields out of range are
// printed as they are, a month outside 1-12 shows the name "N").
std::string date_da(uint16_t date);  // "31-12-1993"
std::string date_db(uint16_t date);  // "31dec93"
std::string date_dc(uint16_t date);  // "931231"
std::string time_ti(uint16_t time);  // "17:35:18"
std::string time_tj(uint16_t time);  // "173518"
std::string time_tk(uint16_t time);  // " 5:35p"

// Returns the six letters "LDSHRA", each cleared bit shown as 0xFA.
std::string attribute_letters(uint8_t attr);

// Returns the short size: " <d>" for a directory, else the size in four
// columns as "%3db", then "%3dk", "%3dm", and on this host "%3dg", "%3dt",
// "%3dp", "%3de" (each unit 1024 times the one before, truncated), so it
// keeps four columns for every 64-bit size.
std::string short_size(const FileEntry& entry);

}  // namespace koz
