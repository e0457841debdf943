#pragma once

#include "app/inisettings.h"

// The machine-wide keys of the main group: read as their rules say, written to
// the public file and reconciled. Group, name, default, read from, written to, reconcile.
namespace IniKeys {

using Key = IniSettings::Key;
using File = IniSettings::File;
constexpr const char *main = IniSettings::mainGroup;

constexpr Key region{main, "Region", "BELARUS", File::User, File::Public, true};
constexpr Key channel{main, "Frequency channel", "1", File::User, File::Public, true};
constexpr Key power{main, "Power", "med", File::User, File::Public, true};
constexpr Key ssid{main, "SSID (HEX)", "00000000", File::User, File::Public, true};
constexpr Key smsPattern{main, "SMS Pattern", IniSettings::defaultSmsPattern, File::User, File::Public, true};
constexpr Key sms{main, "SMS", "FALSE", File::User, File::Public, true};
constexpr Key smsTry{main, "SMS TRY", "FALSE", File::User, File::Public, true};
constexpr Key smsTryCnt{main, "SMS TRY CNT", "10", File::User, File::Public, true};
constexpr Key udpPort{main, "UdpPort", "12345", File::Public, File::Public, true};
constexpr Key alias{main, "DBAlias", "VelmoraDB", File::Public, File::Public, true};
constexpr Key broadcast{main, "Broadcast", "FALSE", File::Public, File::Public, true};
constexpr Key ussdBal{main, "USSD_Bal", "*100#", File::User, File::Public, true};
constexpr Key ussdNum{main, "USSD_Num", "*147#", File::User, File::Public, true};

// The thirteen keys that the defaults writer writes and the reconciliation copies, in order.
constexpr const Key *machineSet[] = {&region, &channel, &power, &ssid, &smsPattern, &sms, &smsTry,
                                     &smsTryCnt, &udpPort, &alias, &broadcast, &ussdBal, &ussdNum};

// Status flags that something outside the program sets: only read, never carried.
constexpr Key radio{main, "Radio", "FALSE", File::User, File::User, false};
constexpr Key gsm{main, "GSM", "FALSE", File::User, File::User, false};

} // namespace IniKeys
