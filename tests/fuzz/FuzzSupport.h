#pragma once
// What several targets share: a quiet headless engine, a scratch folder, content files written for a reader.
#include <string>

namespace engine {
class Engine;
}

namespace maw::fuzz {

// The process's engine (made on first use, logs off): the static facades and component singletons need one.
engine::Engine& QuietEngine();
// A scratch folder of this process (in memory when the system offers it), made on first use.
const std::string& ScratchDir();
// Writes a whole file under the scratch folder (folders made as needed) and returns its path.
std::string WriteScratch(const std::string& relative, const std::string& bytes);
// Points the built-in resources at <scratch>/Resources holding one table, Excels/<table>.csv, with this text.
void PutTable(const std::string& table, const std::string& text);
// The same for a City table: Gulpvale/Excels/<table>.csv, the City's table cache emptied.
void PutCityTable(const std::string& table, const std::string& text);

}  // namespace maw::fuzz
