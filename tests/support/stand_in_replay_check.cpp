// A stand-in for ironwing-replay-check, for the service's tests: the same command line, output and
// exit codes, on replay files of its own small text form:
//   iw-stand-in-replay
//   start <score carried in>      the run's total before this zone; must chain from the last file
//   points <score of the zone>
//   frames <frames>               optional, 100 when absent
//   mode hang                     optional: never ends (the service must kill it)
//   seal <start * 31 + points * 7 + frames>   what an edit of the other lines breaks
// Prints `score <total>` last and exits 0; 3 when a seal or the chain breaks, 2 for a file it
// cannot read, 4 when the frames go over --max-frames.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    long long maxFrames = -1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--max-frames" && i + 1 < argc) maxFrames = std::atoll(argv[++i]);
        else if (a == "--max-seconds" && i + 1 < argc) ++i;
        else files.push_back(a);
    }
    if (files.empty() || maxFrames < 0) {
        std::cerr << "usage: stand_in_replay_check --max-frames N --max-seconds S FILE...\n";
        return 2;
    }
    long long total = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        if (!std::getline(in, magic) || magic != "iw-stand-in-replay") {
            std::cerr << file << ": not a replay\n";
            return 2;
        }
        std::map<std::string, std::string> fields;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string name, value;
            if (!(words >> name >> value)) {
                std::cerr << file << ": damaged line\n";
                return 2;
            }
            fields[name] = value;
        }
        if (!fields.count("start") || !fields.count("points") || !fields.count("seal")) {
            std::cerr << file << ": truncated\n";
            return 2;
        }
        const long long start = std::atoll(fields["start"].c_str()), points = std::atoll(fields["points"].c_str());
        const long long frames = fields.count("frames") ? std::atoll(fields["frames"].c_str()) : 100;
        if (frames > maxFrames) {
            std::cout << "stopped at the frame cap " << maxFrames << "\n";
            return 4;
        }
        if (fields["mode"] == "hang")
            for (;;) ::pause();
        if (std::atoll(fields["seal"].c_str()) != start * 31 + points * 7 + frames) {
            std::cout << file << ": diverges at frame 0\n";
            return 3;
        }
        if (start != total) {
            std::cout << file << ": starts from " << start << ", the run so far made " << total << "\n";
            return 3;
        }
        total += points;
    }
    std::cout << "verified " << files.size() << " replays\nscore " << total << "\n";
    return 0;
}
