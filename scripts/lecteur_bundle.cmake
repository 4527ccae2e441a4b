# Fills the player's bundle folder at install time: the shared libraries that
# Diapo and the X11 platform plugin need on a machine where Qt is not
# installed, all at the folder's root, so that the burn folder (and the disc)
# gets them beside the player and its launcher finds them there.
#
# Left out is what every Linux desktop has and what must match the machine:
# the C and C++ run-time, the graphics drivers' libraries, the X11 core
# libraries, the font configuration, GLib and D-Bus; also the sanitizers'
# run-time of a test build. Nothing here fails the install: what cannot be
# found is reported and left out.
#
# Input: diapo (the player), plugin (libqxcb.so, may be empty), dossier (the
# bundle folder to fill).

file(REMOVE_RECURSE "${dossier}")
file(MAKE_DIRECTORY "${dossier}")

set(modules "")
if(plugin AND EXISTS "${plugin}")
  list(APPEND modules "${plugin}")
else()
  message(WARNING "Dossier du lecteur : module X11 introuvable (${plugin})")
endif()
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

foreach(f ${trouvees} ${modules})
  get_filename_component(nom "${f}" NAME)
  get_filename_component(reel "${f}" REALPATH)
  file(COPY_FILE "${reel}" "${dossier}/${nom}" ONLY_IF_DIFFERENT)
endforeach()
list(LENGTH trouvees n)
message(STATUS "Dossier du lecteur : ${n} bibliothèques et le module X11 dans ${dossier}")
