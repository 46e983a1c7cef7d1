// The words of a failed save, the same on every system: each cause with what the user can do.

#include "SafeFileWriter.h"

SaveFailure DescribeSaveProblem(SaveProblem problem, const std::string& detail) {
    const auto with = [&](const char* cause, const char* advice) {
        return SaveFailure{detail.empty() ? cause : detail, advice};
    };
    constexpr const char* kChooseAFile = "Choose a file in a folder you may write to.";
    switch (problem) {
    case SaveProblem::Folder: return with("it is a folder, not a file", kChooseAFile);
    case SaveProblem::Device: return with("it is a device, not a file", kChooseAFile);
    case SaveProblem::Fifo: return with("it is a named pipe (FIFO), not a file", kChooseAFile);
    case SaveProblem::Socket: return with("it is a socket, not a file", kChooseAFile);
    case SaveProblem::NotAFile: return with("it is not a regular file", kChooseAFile);
    case SaveProblem::NoFolder:
        return with("its folder does not exist", "Check the folder's name, or make the folder first.");
    case SaveProblem::PathNotAFolder:
        return with("a part of its path is a file, not a folder", "Check the folder's name.");
    case SaveProblem::PermissionDenied:
        return with("permission denied: this user may not write there",
                    "Choose a file in a folder you may write to, such as your home folder.");
    case SaveProblem::ReadOnly:
        return with("the disk is read-only",
                    "Choose a file on a disk that can be written to (a memory card or USB stick "
                    "may have a write-protect switch).");
    case SaveProblem::NotOwner:
        return with("it belongs to another user, whom a new file of this user cannot have as owner",
                    "Save it as its owner, or choose another file.");
    case SaveProblem::NameTooLong:
        return with("its name is longer than the file system allows",
                    "Choose a shorter name, or a folder nearer the top.");
    case SaveProblem::InvalidName:
        return with("its name has characters the file system does not take",
                    "Choose a name of letters, digits, spaces and . - _ (FAT and Windows refuse "
                    "< > : \" / \\ | ? *).");
    case SaveProblem::NoSpace:
        return with("the disk is full", "Free some space on it, or choose another disk.");
    case SaveProblem::Quota:
        return with("this user's disk quota is used up", "Free some of your space, or choose another disk.");
    case SaveProblem::TooLarge:
        return with("the file is larger than the file system allows", "Choose another disk.");
    case SaveProblem::InputOutput:
        return with("the disk reported an input/output error",
                    "Check the disk (a USB stick may have come loose), then try again.");
    case SaveProblem::LinkLoop:
        return with("its symbolic links go round in a circle", "Check the links, or name the file itself.");
    case SaveProblem::InUse:
        return with("another program holds the file", "Close that program, or choose another file.");
    case SaveProblem::Other:
        break;
    }
    return with("the system refused", "Choose another file, or another disk.");
}
