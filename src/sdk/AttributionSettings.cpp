/*
 * Logs how a conversion data request ended: the data as one line of key=value pairs, sorted by key
 * as std::map iterates, a failure as a warning.
 */
#include "sdk/AttributionSettings.h"

#include "engine/core/Log.h"

namespace sdk {

void AttributionSettings::OnConversionData(const std::map<std::string, std::string>& data) {
  std::string line = "Attribution: conversion data";
  for (const auto& [key, value] : data) line += " " + key + "=" + value;
  engine::Log::Info(line);
}

void AttributionSettings::OnConversionDataFailed(std::string_view error) {
  engine::Log::Warning("Attribution: no conversion data: " + std::string(error));
}

}  // namespace sdk
