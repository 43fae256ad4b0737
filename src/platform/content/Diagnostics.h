#pragma once
// The errors of one content load or check. Loading goes on after an error so that one run
// reports every error, each with its file, its place in the file and the reason.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

struct ContentError {
  std::string file;      // relative to the content folder: "scenes/MainMenu.json"
  std::string jsonPath;  // a JSON Pointer into the file ("/objects/0/name"); "" for the whole file
  std::string reason;

  // "file: /json/path: reason", the file under `folder` when one is given.
  std::string Format(std::string_view folder = {}) const;
  friend bool operator==(const ContentError&, const ContentError&) = default;
};

class Diagnostics {
 public:
  // An error already held is not added again (a template used by several files reports once).
  void Add(ContentError error);
  void Add(std::string file, std::string jsonPath, std::string reason);
  void Append(const std::vector<ContentError>& more);

  bool Ok() const { return errors.empty(); }
  size_t Count() const { return errors.size(); }
  // Every Add so far, repeats included: whether a step found errors is whether this grew.
  size_t Reported() const { return reported; }
  const std::vector<ContentError>& Errors() const { return errors; }
  // Writes each error as one error log line, files under `folder` when one is given.
  void LogAll(std::string_view folder = {}) const;

 private:
  std::vector<ContentError> errors;
  std::set<std::string> seen;  // formatted
  size_t reported = 0;
};

}  // namespace trifront
