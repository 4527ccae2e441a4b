# Fills the player's bundle folder at install time: the shared libraries that
# Diapo and its Qt plugins need on a machine where Qt is not installed (or
# another Qt is), at the folder's root, the plugins under plugins/ (the
# platforms, every image format Qt has here, the compose input), and a
# qt.conf that makes the player look for its plugins beside it only. The
# burn folder (and the disc) gets the whole folder beside the player, and the
# launcher finds the libraries there. The installed player is stripped: the
# disc carries no debugging information.
#
# Left out is what every Linux desktop has and what must match the machine:
# the C and C++ run-time, the graphics drivers' libraries, the X11 core
# libraries, the font configuration, GLib and D-Bus; also the sanitizers'
# run-time of a test build. Nothing here fails the install: what cannot be
# found is reported and left out.
#
# Input: diapo (the player as built), installe (the installed player, stripped
# here), strip (the strip program, may be empty), modules_qt (Qt's plugin
# folder), dossier (the bundle folder to fill).

file(REMOVE_RECURSE "${dossier}")
file(MAKE_DIRECTORY "${dossier}")

if(strip AND EXISTS "${installe}")
  execute_process(COMMAND "${strip}" --strip-all "${installe}" RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(WARNING "Dossier du lecteur : le lecteur n'a pas pu être allégé (${r})")
  endif()
elseif(EXISTS "${installe}")
  message(WARNING "Dossier du lecteur : pas de programme strip, le lecteur garde ses symboles")
endif()

# The plugins the player loads: the platforms (X11, and the off-screen one
# that runs it without a display), the image formats it reads (BMP and PNG
# are in QtGui itself), the compose input for dead keys.
set(modules "")
set(places "")
foreach(motif "platforms/libqxcb.so" "platforms/libqoffscreen.so" "imageformats/*.so"
              "platforminputcontexts/libcomposeplatforminputcontextplugin.so")
  file(GLOB trouves "${modules_qt}/${motif}")
  if(NOT trouves)
    message(WARNING "Dossier du lecteur : module introuvable ${modules_qt}/${motif}")
  endif()
  foreach(m ${trouves})
    get_filename_component(sous "${motif}" DIRECTORY)
    list(APPEND modules "${m}")
    list(APPEND places "${sous}")
  endforeach()
endforeach()
if(NOT EXISTS "${diapo}")
  message(WARNING "Dossier du lecteur : programme introuvable (${diapo})")
  return()
endif()

set(exclus
  "^ld-linux" "^lib(c|m|dl|pthread|rt|resolv|util|anl|nsl|crypt)\\.so"
  "^libstdc\\+\\+\\.so" "^libgcc_s\\.so" "^lib(a|ub|l|t|hwa)san\\.so"
  "^lib(GL|GLX|GLdispatch|EGL|OpenGL|GLESv2|drm|gbm|vulkan)\\.so" "^libwayland-"
  "^lib(X11|X11-xcb|Xau|Xdmcp|xcb)\\.so"
  "^lib(fontconfig|freetype|expat)\\.so"
  "^lib(glib|gobject|gio|gmodule|gthread)-2\\.0\\.so"
  "^lib(dbus-1|systemd|udev|cap|gcrypt|gpg-error|selinux|mount|blkid)\\.so")

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${diapo}"
  MODULES ${modules}
  RESOLVED_DEPENDENCIES_VAR trouvees
  UNRESOLVED_DEPENDENCIES_VAR manquantes
  CONFLICTING_DEPENDENCIES_PREFIX conflits
  PRE_EXCLUDE_REGEXES ${exclus})

foreach(nom ${conflits_FILENAMES})
  list(GET conflits_${nom} 0 premier)
  list(APPEND trouvees "${premier}")
endforeach()
foreach(m ${manquantes})
  message(WARNING "Dossier du lecteur : bibliothèque introuvable ${m}")
endforeach()

foreach(f ${trouvees})
  get_filename_component(nom "${f}" NAME)
  get_filename_component(reel "${f}" REALPATH)
  file(COPY_FILE "${reel}" "${dossier}/${nom}" ONLY_IF_DIFFERENT)
endforeach()
list(LENGTH modules nm)
if(nm GREATER 0)
  math(EXPR dernier "${nm} - 1")
  foreach(i RANGE ${dernier})
    list(GET modules ${i} m)
    list(GET places ${i} sous)
    get_filename_component(nom "${m}" NAME)
    get_filename_component(reel "${m}" REALPATH)
    file(MAKE_DIRECTORY "${dossier}/plugins/${sous}")
    file(COPY_FILE "${reel}" "${dossier}/plugins/${sous}/${nom}" ONLY_IF_DIFFERENT)
  endforeach()
endif()

# Paths relative to the folder of qt.conf, the player's own: nothing of the
# computer's Qt is looked at.
file(WRITE "${dossier}/qt.conf" "[Paths]\nPrefix = .\nPlugins = plugins\n")
list(LENGTH trouvees n)
message(STATUS "Dossier du lecteur : ${n} bibliothèques et ${nm} modules dans ${dossier}")
